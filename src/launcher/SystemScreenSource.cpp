/*
 * Answers screen queries afresh from Qt on each call and stores nothing, so a screen change shows
 * up in the next answer.
 */
#include "ScreenSource.h"

#include "DisplayKey.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

class SystemScreenSource final : public ScreenSource {
public:
    QList<ScreenInfo> screens() const override
    {
        QList<ScreenInfo> infos;
        for (QScreen* screen : QGuiApplication::screens())
            infos.append({DisplayKey::of(*screen), screen->name(), screen->geometry(), screen->availableGeometry()});
        return infos;
    }

    std::optional<int> primary() const override
    {
        // An index into the same list that screens() walks, so it holds only while the screens
        // stay the same.
        const int index = int(QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
        return index < 0 ? std::nullopt : std::optional<int>(index);
    }

    QPoint pointer() const override { return QCursor::pos(); }
};

} // namespace

ScreenSource& ScreenSource::system()
{
    // Built on the first call and shared by later callers.
    static SystemScreenSource source;
    return source;
}
