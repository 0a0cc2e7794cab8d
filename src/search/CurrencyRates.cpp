/*
 * Keeps one table of rates per dollar, converts from it at once and replaces it in the background.
 * The constructor loads the cached table; refreshIfNeeded() starts a request when it is stale,
 * finish() checks the reply, decode() reads it, and apply() stores it, writes the cache and
 * signals. A failed fetch changes neither the table nor the fetch time, so old rates stay in use
 * and the next call tries again. m_loading holds it to one request at a time, and m_timeout is 0
 * when no timer is pending.
 */
#include "CurrencyRates.h"

#include "PropertyList.h"
#include "UserDefaults.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cmath>

namespace {

const QString ratesKey = QStringLiteral("rates");
const QString dateKey = QStringLiteral("date");
const QString fetchedKey = QStringLiteral("fetched");

// One value that isn't a number rejects the whole table, so a damaged cache is never used in part.
std::optional<QHash<QString, double>> ratesValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    QHash<QString, double> rates;
    const QVariantMap map = value.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const auto rate = PropertyList::number(it.value());
        if (!rate)
            return std::nullopt;
        rates.insert(it.key(), *rate);
    }
    return rates;
}

std::optional<QDateTime> dateFromSeconds(double seconds)
{
    if (!std::isfinite(seconds))
        return std::nullopt;
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000), Qt::UTC);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

double secondsSince1970(const QDateTime& date)
{
    return double(date.toMSecsSinceEpoch()) / 1000.0;
}

bool isLoopback(const QString& host)
{
    // QHostAddress reads only literal addresses and looks up no names, so a host name other than
    // "localhost" counts as remote.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

// Rates travel over HTTPS; plain HTTP is only good for a server on this machine.
bool isAllowed(const QUrl& address)
{
    if (address.scheme() == QLatin1String("https"))
        return true;
    return address.scheme() == QLatin1String("http") && isLoopback(address.host());
}

} // namespace

CurrencyRates& CurrencyRates::shared()
{
    // Owned by the application, so that its network manager goes before Qt does.
    static CurrencyRates* const rates =
        new CurrencyRates(UserDefaults::standard(), Scheduler::system(), serviceAddress(), QCoreApplication::instance());
    return *rates;
}

QUrl CurrencyRates::serviceAddress()
{
    return QUrl(QStringLiteral("https://api.frankfurter.dev"));
}

CurrencyRates::CurrencyRates(UserDefaults& defaults, Scheduler& scheduler, QUrl service, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_scheduler(scheduler)
    , m_service(std::move(service))
{
    readCache();
}

CurrencyRates::~CurrencyRates()
{
    // Both callbacks capture this. Cutting them here keeps a running request from calling finish()
    // while the members are being torn down.
    if (m_timeout != 0)
        m_scheduler.cancel(m_timeout);
    if (m_reply)
        m_reply->disconnect(this);
}

void CurrencyRates::readCache()
{
    const QVariant stored = m_defaults.object(defaultsKey);
    if (stored.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap cache = stored.toMap();
    const auto rates = ratesValue(cache.value(ratesKey));
    const auto fetchedSeconds = PropertyList::number(cache.value(fetchedKey));
    const auto fetched = fetchedSeconds ? dateFromSeconds(*fetchedSeconds) : std::nullopt;
    // Rates without a fetch time can't be judged for age, so both must be read before any member
    // changes. The day is optional.
    if (!rates || !fetched)
        return;
    m_perDollar = *rates;
    const QVariant date = cache.value(dateKey);
    if (date.typeId() == QMetaType::QString)
        m_date = date.toString();
    m_fetchedAt = fetched;
}

bool CurrencyRates::isFresh() const
{
    if (!m_fetchedAt)
        return false;
    // A fetch time in the future (the clock was set back) counts as stale.
    const qint64 age = m_fetchedAt->msecsTo(m_scheduler.now());
    // Exactly 12 hours, 43,200,000 ms, is still fresh.
    return age >= 0 && age <= freshForSeconds * 1000;
}

QUrl CurrencyRates::requestAddress() const
{
    QUrl address = m_service;
    // setPath() replaces the whole path, so one given with the service address is lost.
    address.setPath(QStringLiteral("/v1/latest"));
    address.setQuery(QStringLiteral("base=USD"));
    return address;
}

void CurrencyRates::refreshIfNeeded()
{
    if (m_loading || isFresh())
        return;
    const QUrl address = requestAddress();
    if (!isAllowed(address))
        return;
    m_loading = true;
    QNetworkReply* reply = m_network.get(QNetworkRequest(address));
    m_reply = reply;
    // The total is -1 while the length is unknown, so the bytes received are checked too.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maxBodyBytes || total > maxBodyBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    m_timeout = m_scheduler.schedule(requestTimeout, this, [this] {
        // Cleared first, as abort() leads into finish(), which would otherwise cancel a ticket
        // that has already fired.
        m_timeout = 0;
        if (m_reply)
            m_reply->abort();
    });
}

void CurrencyRates::finish(QNetworkReply* reply)
{
    if (m_timeout != 0)
        m_scheduler.cancel(m_timeout);
    m_timeout = 0;
    m_reply = nullptr;
    // This runs inside the reply's own signal, so the reply can't be deleted right here.
    reply->deleteLater();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        // One byte beyond the limit tells a body of exactly 1,048,576 bytes, which is taken, from
        // a longer one, which is dropped.
        const QByteArray body = reply->read(maxBodyBytes + 1);
        if (body.size() <= maxBodyBytes) {
            if (auto payload = decode(body))
                apply(std::move(*payload));
        }
    }
    // Cleared last, so a slot that asks for a refresh during apply() doesn't start another
    // request.
    m_loading = false;
}

std::optional<CurrencyRates::Payload> CurrencyRates::decode(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue date = object.value(dateKey);
    const QJsonValue rates = object.value(ratesKey);
    if (!date.isString() || !rates.isObject())
        return std::nullopt;
    Payload payload{date.toString(), {}};
    const QJsonObject rateObject = rates.toObject();
    for (auto it = rateObject.constBegin(); it != rateObject.constEnd(); ++it) {
        if (!it.value().isDouble())
            return std::nullopt;
        payload.rates.insert(it.key(), it.value().toDouble());
    }
    return payload;
}

void CurrencyRates::apply(Payload payload)
{
    // The request has the dollar as its base. Its own rate of 1 must be in the table for convert()
    // to find USD, whether or not the reply lists it.
    payload.rates.insert(QStringLiteral("USD"), 1.0);
    const bool newRates = payload.rates != m_perDollar;
    const bool newDate = payload.date != m_date;
    m_perDollar = std::move(payload.rates);
    m_date = std::move(payload.date);
    // Moves on even when the reply equals what is held; otherwise an unchanged table would stay
    // stale and be fetched again at each question.
    m_fetchedAt = m_scheduler.now();

    QVariantMap rates;
    for (auto it = m_perDollar.cbegin(); it != m_perDollar.cend(); ++it)
        rates.insert(it.key(), it.value());
    m_defaults.set(defaultsKey, QVariantMap{{ratesKey, rates},
                                            {dateKey, m_date},
                                            {fetchedKey, secondsSince1970(*m_fetchedAt)}});
    // The signals come after the members and the cache are set, so a slot sees rates and day from
    // the same reply.
    if (newRates)
        emit perDollarChanged();
    if (newDate)
        emit dateChanged();
}

std::optional<double> CurrencyRates::convert(double amount, const QString& from, const QString& to) const
{
    const auto source = m_perDollar.constFind(from);
    const auto target = m_perDollar.constFind(to);
    // Written as a negation so that NaN is refused along with zero and negative rates.
    if (source == m_perDollar.cend() || target == m_perDollar.cend() || !(*source > 0))
        return std::nullopt;
    // By way of dollars: at 0.8 EUR and 4 BRL per dollar, 100 EUR is 125 USD and so 500 BRL.
    return amount / *source * *target;
}
