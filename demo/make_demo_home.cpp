// Writes the demo home: <home>/Applications with about forty sample app
// bundles (some in a Utilities sub-folder, some with categories), each with
// an icon drawn here and an executable that opens something visible where
// the machine has it, else writes a line to <home>/demo-launches.log.

#include "PropertyList.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {

// One row of the table below. The text fields are read without a null check, so a field with
// nothing to say holds "" and not nullptr.
struct DemoApp {
    const char* name;
    const char* folder;    // "" or a sub-folder of Applications
    const char* category;  // "" or an LSApplicationCategoryType
    const char* opens;     // "terminal", "files", "browser" or ""
    // Both colours are written as 0xRRGGBB, which leaves the alpha byte at zero; rgb() turns them
    // into opaque colours.
    QRgb top;
    QRgb bottom;
};

// The name alone yields the bundle's folder, its executable and its identifier, so two rows must
// not share a name, not even one that differs only in spaces or case. It also goes unescaped into
// a path and a double-quoted shell string, so keep to letters and spaces. Rows are written in this
// order.
const DemoApp demoApps[] = {
    {"Skyline Browser", "", "public.app-category.productivity", "browser", 0x5AC8FA, 0x007AFF},
    {"Mail Box", "", "public.app-category.productivity", "", 0x64D2FF, 0x0A84FF},
    {"Calendar", "", "public.app-category.productivity", "", 0xFF6B6B, 0xFF3B30},
    {"Notes", "", "public.app-category.productivity", "", 0xFFE066, 0xFFB800},
    {"Reminders", "", "public.app-category.productivity", "", 0xF2F2F7, 0xC7C7CC},
    {"Photos", "", "public.app-category.photography", "", 0xFFD60A, 0xFF375F},
    {"Camera", "", "public.app-category.photography", "", 0x8E8E93, 0x3A3A3C},
    {"Music", "", "public.app-category.music", "", 0xFF6482, 0xFF2D55},
    {"Podcasts", "", "public.app-category.music", "", 0xD07CFF, 0x8944AB},
    {"Books", "", "public.app-category.books", "", 0xFFB340, 0xFF8A00},
    {"Maps", "", "public.app-category.navigation", "browser", 0x7ED957, 0x34C759},
    {"Weather", "", "public.app-category.weather", "", 0x70D7FF, 0x1E6FD9},
    {"Messages", "", "public.app-category.social-networking", "", 0x7CF08A, 0x30D158},
    {"Contacts", "", "public.app-category.productivity", "", 0xD9C2A7, 0xA2845E},
    {"Terminal", "Utilities", "public.app-category.developer-tools", "terminal", 0x48484A, 0x1C1C1E},
    {"Files", "", "public.app-category.productivity", "files", 0x64D2FF, 0x2C7BE5},
    {"Activity", "Utilities", "public.app-category.utilities", "terminal", 0x98989D, 0x3A3A3C},
    {"Disk Tools", "Utilities", "public.app-category.utilities", "", 0xC7C7CC, 0x8E8E93},
    {"Console", "Utilities", "public.app-category.utilities", "terminal", 0x636366, 0x2C2C2E},
    {"Screenshot", "Utilities", "public.app-category.utilities", "", 0xAEAEB2, 0x636366},
    {"Calculator", "", "public.app-category.utilities", "", 0xFF9F0A, 0xD9480F},
    {"Preview", "", "public.app-category.productivity", "files", 0x9BE7FF, 0x5E5CE6},
    {"TextEdit", "", "public.app-category.productivity", "", 0xFFFFFF, 0xD1D1D6},
    {"Chess", "", "public.app-category.board-games", "", 0xB08968, 0x6F4E37},
    {"Solitaire", "", "public.app-category.card-games", "", 0x63E6BE, 0x0CA678},
    {"Puzzle Box", "", "public.app-category.puzzle-games", "", 0xFFA8A8, 0xE03131},
    {"Space Racer", "", "public.app-category.racing-games", "", 0x748FFC, 0x364FC7},
    {"Code Studio", "", "public.app-category.developer-tools", "terminal", 0x4DABF7, 0x1864AB},
    {"Branches", "", "public.app-category.developer-tools", "", 0xFF8787, 0xC92A2A},
    {"Sketchpad", "", "public.app-category.graphics-design", "", 0xFCC419, 0xF08C00},
    {"Pixel Forge", "", "public.app-category.graphics-design", "", 0xDA77F2, 0x862E9C},
    {"Video Cut", "", "public.app-category.video", "", 0x495057, 0x212529},
    {"Stocks", "", "public.app-category.finance", "browser", 0x38D9A9, 0x087F5B},
    {"Budget", "", "public.app-category.finance", "", 0x8CE99A, 0x2B8A3E},
    {"Translate", "", "public.app-category.reference", "browser", 0x74C0FC, 0x1971C2},
    {"Dictionary", "", "public.app-category.reference", "", 0xE9ECEF, 0x868E96},
    {"Voice Memos", "", "", "", 0xFF8787, 0x1C1C1E},
    {"Clock", "", "", "", 0x343A40, 0x000000},
    {"Home", "", "", "", 0xFFD43B, 0xFAB005},
    {"Shortcuts", "", "", "", 0xF783AC, 0x5F3DC4},
    {"Feedback", "", "", "", 0xA5D8FF, 0x7048E8},
    {"App Market", "", "", "browser", 0x66D9E8, 0x1C7ED6},
};

QColor rgb(QRgb value)
{
    // fromRgb ignores the alpha byte and sets it to 255. With fromRgba the table's colours would
    // be fully transparent and the icons would show no gradient.
    return QColor::fromRgb(value);
}

// A rounded square with a soft gradient, a sheen and the app's initials.
QImage drawIcon(const DemoApp& app)
{
    constexpr int side = 256;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the area outside the rounded card is never
    // painted, so it must be cleared here.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // A margin of 16 on every side leaves a card of 224 by 224, from (16, 16) to (240, 240).
    const QRectF card(16, 16, side - 32, side - 32);
    QPainterPath shape;
    shape.addRoundedRect(card, 52, 52);
    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0, rgb(app.top));
    fill.setColorAt(1, rgb(app.bottom));
    painter.fillPath(shape, fill);

    // The sheen fades from alpha 70 at the card's top to 0 at its middle, y = 128. Past its last
    // stop a gradient keeps the final colour, so filling the whole shape leaves the lower half as
    // it was.
    QLinearGradient sheen(card.topLeft(), QPointF(card.left(), card.center().y()));
    sheen.setColorAt(0, QColor(255, 255, 255, 70));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillPath(shape, sheen);

    const QString name = QString::fromUtf8(app.name);
    QString initials;
    // "Skyline Browser" gives SB and "Calendar" gives C. Skipping empty parts matters because
    // front() needs a non-empty word, which a double space would otherwise break.
    for (const QString& word : name.split(u' ', Qt::SkipEmptyParts))
        initials += word.front().toUpper();
    initials.truncate(2);
    // Letters turn dark only when both ends of the gradient are pale. Reminders, at about 0.96 and
    // 0.79, gets dark letters; Dictionary, at about 0.93 and 0.56, keeps white ones because its
    // lower end is too dark.
    const bool light = rgb(app.top).lightnessF() > 0.8 && rgb(app.bottom).lightnessF() > 0.7;
    QFont font = painter.font();
    font.setPixelSize(initials.size() > 1 ? 92 : 118);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(light ? QColor(60, 60, 67) : QColor(255, 255, 255, 240));
    painter.drawText(card, Qt::AlignCenter, initials);
    return image;
}

// Builds a shell script that tries programs in order. A successful exec replaces the shell, so the
// log line at the end is reached only when no candidate was found, or straight away when the app
// has nothing to open.
QString launcherScript(const DemoApp& app)
{
    const QString name = QString::fromUtf8(app.name);
    const QString opens = QString::fromUtf8(app.opens);
    QString tries;
    // An unknown value of opens matches no branch and behaves like "": the script only logs.
    if (opens == u"terminal")
        tries = QStringLiteral("for t in x-terminal-emulator gnome-terminal konsole xfce4-terminal xterm; do\n"
                               "  command -v \"$t\" >/dev/null 2>&1 && exec \"$t\"\ndone\n");
    else if (opens == u"files")
        tries = QStringLiteral("for f in nautilus dolphin thunar pcmanfm; do\n"
                               "  command -v \"$f\" >/dev/null 2>&1 && exec \"$f\" \"$HOME\"\ndone\n"
                               "command -v xdg-open >/dev/null 2>&1 && exec xdg-open \"$HOME\"\n");
    else if (opens == u"browser")
        tries = QStringLiteral("command -v x-www-browser >/dev/null 2>&1 && exec x-www-browser https://example.org/\n"
                               "command -v xdg-open >/dev/null 2>&1 && exec xdg-open https://example.org/\n");
    // arg() applies to the last literal alone, and %F and %T pass through it untouched because
    // only % with a digit marks a place. HOME is expanded when the script runs, so the log lands
    // in the demo home only if the app is started with HOME pointing there.
    return QStringLiteral("#!/bin/sh\n") + tries
           + QStringLiteral("echo \"$(date '+%F %T') opened %1\" >> \"$HOME/demo-launches.log\"\n").arg(name);
}

// Stops at the first step that fails and leaves what was already written in place. Existing
// folders are accepted and files are overwritten, so the bundle can be written again over an
// earlier one.
bool writeBundle(const QString& applications, const DemoApp& app)
{
    const QString name = QString::fromUtf8(app.name);
    const QString folder = QString::fromUtf8(app.folder);
    // "Disk Tools" in Utilities becomes Utilities/Disk Tools.app, with the executable DiskTools
    // and the identifier org.example.demo.disktools.
    const QString bundle = applications + (folder.isEmpty() ? QString() : u'/' + folder) + u'/' + name + ".app";
    const QString executable = QString(name).remove(u' ');
    // Both folders must exist before the writes below, since opening a file for writing does not
    // create its parent folders.
    if (!QDir().mkpath(bundle + "/Contents/MacOS") || !QDir().mkpath(bundle + "/Contents/Resources"))
        return false;

    QVariantMap info{
        {QStringLiteral("CFBundleName"), name},
        {QStringLiteral("CFBundleIdentifier"), QStringLiteral("org.example.demo.") + executable.toLower()},
        {QStringLiteral("CFBundleExecutable"), executable},
        {QStringLiteral("CFBundleIconFile"), QStringLiteral("AppIcon.png")},
        {QStringLiteral("CFBundlePackageType"), QStringLiteral("APPL")},
    };
    // Without a category the key is left out altogether, as for Clock, and AppScanner then gives
    // the item no category.
    if (*app.category)
        info.insert(QStringLiteral("LSApplicationCategoryType"), QString::fromUtf8(app.category));
    if (!PropertyList::writeFile(bundle + "/Contents/Info.plist", info))
        return false;
    if (!drawIcon(app).save(bundle + "/Contents/Resources/AppIcon.png"))
        return false;

    // The file name has to equal the CFBundleExecutable value above, as that is how a bundle names
    // its program.
    QFile script(bundle + "/Contents/MacOS/" + executable);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    script.write(launcherScript(app).toUtf8());
    script.close();
    // A newly created file has no execute bits. They are added to the current permissions, so the
    // read and write bits stay as they are.
    return script.setPermissions(script.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                 | QFileDevice::ExeOther);
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing text on a QImage needs the font system, which exists only once a QGuiApplication
    // does, so this comes before any icon is drawn.
    QGuiApplication application(argc, argv);
    // Qt takes its own options, such as -platform, out of the list, so the size test below counts
    // just the program name and the folder.
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: zelo-demo-home <folder>\n";
        return 2;
    }
    // A relative folder is resolved against the current directory. It need not exist yet, because
    // writeBundle creates the whole path.
    const QString applications = QDir(arguments.at(1)).absoluteFilePath(QStringLiteral("Applications"));
    // The first failure ends the run with status 1, keeping the bundles written so far; wrong
    // usage ends with 2 instead.
    for (const DemoApp& app : demoApps) {
        if (!writeBundle(applications, app)) {
            QTextStream(stderr) << "could not write the demo app " << app.name << '\n';
            return 1;
        }
    }
    return 0;
}
