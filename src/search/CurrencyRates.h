#pragma once

#include <QDateTime>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "Scheduler.h"

#include <optional>

class QNetworkReply;
class UserDefaults;

// Exchange rates as units of each currency per US dollar, fetched from a
// public service of the European Central Bank's rates and cached in the user
// defaults, so that a fresh launch can convert before the network answers.
class CurrencyRates : public QObject {
    Q_OBJECT
    Q_PROPERTY(QHash<QString, double> perDollar READ perDollar NOTIFY perDollarChanged)
    Q_PROPERTY(QString date READ date NOTIFY dateChanged)

public:
    static inline const QString defaultsKey = QStringLiteral("currencyRates");
    static constexpr qint64 freshForSeconds = 12 * 60 * 60;
    static constexpr std::chrono::seconds requestTimeout{60};
    static constexpr qint64 maxBodyBytes = 1024 * 1024;

    // The one instance of the app, on the app's user defaults and the real clock.
    static CurrencyRates& shared();
    static QUrl serviceAddress();

    // service: the base address of the rate service; plain HTTP is accepted
    // only for a loopback host.
    CurrencyRates(UserDefaults& defaults, Scheduler& scheduler, QUrl service, QObject* parent = nullptr);
    ~CurrencyRates() override;

    const QHash<QString, double>& perDollar() const { return m_perDollar; }
    // The day the rates are valid for (year-month-day); empty when none is held.
    const QString& date() const { return m_date; }
    const std::optional<QDateTime>& fetchedAt() const { return m_fetchedAt; }
    bool isLoading() const { return m_loading; }

    // Starts a fetch when no rates are held or they are older than 12 hours,
    // unless one is under way; returns at once.
    void refreshIfNeeded();
    // The amount in the target currency, or nullopt when a rate is missing.
    std::optional<double> convert(double amount, const QString& from, const QString& to) const;

    // The service's answer, "date" and "rates" read from its JSON.
    struct Payload {
        QString date;
        QHash<QString, double> rates;
    };
    // Nullopt when the body is not such an answer.
    static std::optional<Payload> decode(const QByteArray& body);

signals:
    void perDollarChanged();
    void dateChanged();

private:

    void readCache();
    bool isFresh() const;
    QUrl requestAddress() const;
    void finish(QNetworkReply* reply);
    void apply(Payload payload);

    UserDefaults& m_defaults;
    Scheduler& m_scheduler;
    QUrl m_service;
    QNetworkAccessManager m_network;

    QHash<QString, double> m_perDollar;
    QString m_date;
    std::optional<QDateTime> m_fetchedAt;
    bool m_loading = false;
    QPointer<QNetworkReply> m_reply;
    Scheduler::Ticket m_timeout = 0;
};
