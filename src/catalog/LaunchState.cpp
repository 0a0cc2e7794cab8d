/*
 * Converts a layout to JSON and reads it back strictly. Bytes are parsed first, then the root
 * object goes to LaunchState::fromJson(), which needs all five keys that toJson() writes and reads
 * the order, folders and renames through helpers. A malformed part refuses the whole document, so
 * a caller gets a complete layout or none, with the reason in error if it passed a string. Source
 * paths are the exception: unusable ones are dropped and the rest kept.
 */
#include "LaunchState.h"

#include "JsonRead.h"
#include "UuidText.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr QLatin1String appCase("app");
constexpr QLatin1String folderCase("folder");
constexpr QLatin1String valueKey("_0");

// The folders become one flat array of alternating id and folder, so two folders give four
// elements. The hash decides the order of the pairs, which carries no meaning, since reading fills
// a hash again.
QJsonArray foldersToJson(const QHash<QUuid, LaunchFolder>& folders)
{
    QJsonArray pairs;
    for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
        pairs.append(UuidText::format(it.key()));
        pairs.append(it.value().toJson());
    }
    return pairs;
}

std::optional<QHash<QUuid, LaunchFolder>> foldersFromJson(const QJsonArray& pairs)
{
    // Each id needs its folder after it. An even length also keeps pairs[i + 1] in range: three
    // elements would reach index 3 at i = 2.
    if (pairs.size() % 2 != 0)
        return std::nullopt;
    QHash<QUuid, LaunchFolder> folders;
    for (qsizetype i = 0; i < pairs.size(); i += 2) {
        const auto id = pairs[i].isString() ? UuidText::parse(pairs[i].toString()) : std::nullopt;
        const auto folder = LaunchFolder::fromJson(pairs[i + 1]);
        // A folder filed under another id, or an id filed twice, would leave a
        // folder that no reference reaches and no rule dissolves.
        if (!id || !folder || folder->id != *id || folders.contains(*id))
            return std::nullopt;
        folders.insert(*id, *folder);
    }
    return folders;
}

std::optional<QHash<QString, QString>> renamesFromJson(const QJsonObject& object)
{
    QHash<QString, QString> renames;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        renames.insert(it.key(), it.value().toString());
    }
    return renames;
}

// Source folders arrive from files a user may have edited or taken from
// another machine: only absolute paths count, each in its clean form.
QStringList cleanSources(const QStringList& sources)
{
    QStringList clean;
    for (const QString& source : sources) {
        // Cleaning comes before the duplicate test, so that /Apps/ and /Apps/../Apps both become
        // /Apps and only the first is kept. A relative path, or one with a null character, is
        // skipped without failing the load.
        const QString path = QDir::cleanPath(source);
        if (QDir::isAbsolutePath(path) && !path.contains(QChar(0)) && !clean.contains(path))
            clean.append(path);
    }
    return clean;
}

void fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

} // namespace

QJsonObject LaunchState::Ref::toJson() const
{
    // The case is the outer key and the value sits under _0, as in {"app": {"_0":
    // "/Applications/A.app"}}; a folder has its id as text there.
    const QJsonValue inner = isApp() ? QJsonValue(appKey()) : QJsonValue(UuidText::format(folderID()));
    return QJsonObject{{isApp() ? appCase : folderCase, QJsonObject{{valueKey, inner}}}};
}

std::optional<LaunchState::Ref> LaunchState::Ref::fromJson(const QJsonValue& json, QString* error)
{
    if (!json.isObject()) {
        fail(error, QStringLiteral("Expected a ref object."));
        return std::nullopt;
    }
    const QJsonObject object = json.toObject();
    const bool hasApp = object.contains(appCase);
    // Equal answers mean that both cases are present or neither is, so the ref has no single
    // meaning. Other keys beside the one case are ignored.
    if (hasApp == object.contains(folderCase)) {
        fail(error, QStringLiteral("Invalid number of keys found, expected one."));
        return std::nullopt;
    }
    const auto inner = JsonRead::object(object, hasApp ? appCase : folderCase);
    const auto text = inner ? JsonRead::string(*inner, valueKey) : std::nullopt;
    if (text && hasApp)
        return Ref::app(*text);
    // An app with text has already returned, so a parsed id can only be a folder's. A missing
    // value, in either case, ends at the error below.
    if (const auto id = text ? UuidText::parse(*text) : std::nullopt)
        return Ref::folder(*id);
    fail(error, QStringLiteral("Invalid ref value."));
    return std::nullopt;
}

QJsonObject LaunchState::toJson() const
{
    QJsonArray orderJson;
    for (const Ref& ref : order)
        orderJson.append(ref.toJson());
    QJsonObject renamesJson;
    for (auto it = renames.cbegin(); it != renames.cend(); ++it)
        renamesJson.insert(it.key(), it.value());
    QJsonArray hiddenJson;
    for (const QString& key : hidden)
        hiddenJson.append(key);
    return QJsonObject{
        {QStringLiteral("order"), orderJson},
        {QStringLiteral("folders"), foldersToJson(folders)},
        {QStringLiteral("renames"), renamesJson},
        {QStringLiteral("hidden"), hiddenJson},
        {QStringLiteral("sources"), QJsonArray::fromStringList(sources)},
    };
}

QByteArray LaunchState::toJsonBytes() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<LaunchState> LaunchState::fromJson(const QJsonValue& json, QString* error)
{
    if (!json.isObject()) {
        fail(error, QStringLiteral("Expected a layout object."));
        return std::nullopt;
    }
    const QJsonObject object = json.toObject();
    const auto orderJson = JsonRead::array(object, QStringLiteral("order"));
    const auto foldersJson = JsonRead::array(object, QStringLiteral("folders"));
    const auto renamesJson = JsonRead::object(object, QStringLiteral("renames"));
    const auto hidden = JsonRead::strings(object.value(QStringLiteral("hidden")));
    const auto sources = JsonRead::strings(object.value(QStringLiteral("sources")));
    if (!orderJson || !foldersJson || !renamesJson || !hidden || !sources) {
        fail(error, QStringLiteral("A layout key is missing or has the wrong type."));
        return std::nullopt;
    }

    LaunchState state;
    for (const QJsonValue& refJson : *orderJson) {
        // The ref's own message stays in error, so no second one is set here.
        const auto ref = Ref::fromJson(refJson, error);
        if (!ref)
            return std::nullopt;
        state.order.append(*ref);
    }
    const auto folders = foldersFromJson(*foldersJson);
    const auto renames = renamesFromJson(*renamesJson);
    if (!folders || !renames) {
        fail(error, QStringLiteral("The folders or renames are malformed."));
        return std::nullopt;
    }
    state.folders = *folders;
    state.renames = *renames;
    state.hidden = QSet<QString>(hidden->cbegin(), hidden->cend());
    // Cleaned on load, so the sources can differ from those in the JSON.
    state.sources = cleanSources(*sources);
    return state;
}

std::optional<LaunchState> LaunchState::fromJsonBytes(const QByteArray& bytes, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        fail(error, parseError.errorString());
        return std::nullopt;
    }
    // An array at the root gives an empty object here, which is then refused for its missing keys.
    return fromJson(document.object(), error);
}
