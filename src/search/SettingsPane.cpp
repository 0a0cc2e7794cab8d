/*
 * Holds the fixed table of System Settings panes and turns it into the list that search reads. The
 * table keeps plain string literals, and SettingsPane::all() converts them to Qt strings and
 * translates the titles on its first call. Later calls return that same list, so an installed
 * translator has to be in place before the first one. Row order matters: SmartSearch::settings()
 * walks the list from the top and stops after four matches.
 */
#include "SettingsPane.h"

#include <QCoreApplication>
#include <vector>

namespace {

// One pane as written in the source. The pointers refer to string literals, which last for the
// whole run, so nothing here owns or frees text.
struct PaneRow {
    // The part of the deep link after the scheme; SmartSearch::settings() joins the two. It must
    // match the system's own name for the pane exactly and is neither translated nor shown as the
    // title.
    const char* identifier;
    // The English source text, not yet translated. QT_TRANSLATE_NOOP only marks it for the
    // translation tools and leaves the literal as it is. The context in the macro must stay the
    // same as the one passed to translate() in all(), or the lookup misses and the English text is
    // shown.
    const char* title;
    // Further words that find the pane besides its title. They are UTF-16 literals because many
    // hold accented letters, such as "notificações". English and Portuguese both work whatever
    // language the titles are shown in.
    std::vector<const char16_t*> keywords;
};

const std::vector<PaneRow>& paneRows()
{
    // Put a new row where it should rank, since an earlier row can push a later one out of the
    // results. By keyword alone, "te" reaches Screen Time ("tempo de uso"), Displays ("tela"),
    // Screen Saver ("protetor de tela") and Lock Screen ("tela bloqueada"); that makes four, so
    // Keyboard ("teclado") is not listed. A keyword shared by two panes is allowed: "rede" finds
    // Wi-Fi through "rede sem fio" and then Network.
    static const std::vector<PaneRow> rows{
        {"com.apple.wifi-settings-extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Wi-Fi"),
         {u"wifi", u"wireless", u"internet", u"rede sem fio"}},
        {"com.apple.BluetoothSettings",
         QT_TRANSLATE_NOOP("SettingsPane", "Bluetooth"),
         {u"bluetooth", u"airpods", u"headphones", u"fones"}},
        {"com.apple.Network-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Network"),
         {u"network", u"rede", u"vpn", u"ethernet", u"firewall"}},
        {"com.apple.Notifications-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Notifications"),
         {u"notifications", u"notificações", u"alerts", u"alertas"}},
        {"com.apple.Sound-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Sound"),
         {u"sound", u"som", u"volume", u"audio", u"áudio", u"microphone", u"microfone", u"speakers"}},
        {"com.apple.Focus-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Focus"),
         {u"focus", u"foco", u"do not disturb", u"não perturbe"}},
        {"com.apple.Screen-Time-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Screen Time"),
         {u"screen time", u"tempo de uso"}},
        {"com.apple.systempreferences.GeneralSettings",
         QT_TRANSLATE_NOOP("SettingsPane", "General"),
         {u"general", u"geral", u"about", u"sobre"}},
        {"com.apple.Appearance-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Appearance"),
         {u"appearance", u"aparência", u"dark mode", u"modo escuro", u"accent", u"destaque"}},
        {"com.apple.Accessibility-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Accessibility"),
         {u"accessibility", u"acessibilidade", u"zoom", u"voiceover"}},
        {"com.apple.ControlCenter-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Control Center"),
         {u"control center", u"central de controle", u"menu bar", u"barra de menus"}},
        {"com.apple.Siri-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Apple Intelligence & Siri"),
         {u"siri", u"apple intelligence"}},
        {"com.apple.settings.PrivacySecurity.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Privacy & Security"),
         {u"privacy", u"privacidade", u"security", u"segurança", u"permissions", u"permissões"}},
        {"com.apple.Desktop-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Desktop & Dock"),
         {u"desktop", u"mesa", u"dock", u"stage manager", u"hot corners", u"cantos ativos", u"mission control"}},
        {"com.apple.Displays-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Displays"),
         {u"displays", u"monitor", u"tela", u"telas", u"resolution", u"resolução", u"brightness", u"brilho",
          u"night shift"}},
        {"com.apple.Wallpaper-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Wallpaper"),
         {u"wallpaper", u"papel de parede", u"fundo"}},
        {"com.apple.ScreenSaver-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Screen Saver"),
         {u"screen saver", u"protetor de tela"}},
        {"com.apple.Battery-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Battery"),
         {u"battery", u"bateria", u"energy", u"energia", u"low power", u"pouca energia"}},
        {"com.apple.Lock-Screen-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Lock Screen"),
         {u"lock screen", u"tela bloqueada", u"sleep", u"repouso"}},
        {"com.apple.Touch-ID-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Touch ID & Password"),
         {u"touch id", u"password", u"senha", u"fingerprint", u"digital"}},
        {"com.apple.Users-Groups-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Users & Groups"),
         {u"users", u"usuários", u"groups", u"grupos", u"accounts", u"contas"}},
        {"com.apple.Internet-Accounts-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Internet Accounts"),
         {u"internet accounts", u"contas de internet", u"email", u"mail"}},
        {"com.apple.Keyboard-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Keyboard"),
         {u"keyboard", u"teclado", u"shortcuts", u"atalhos", u"dictation", u"ditado"}},
        {"com.apple.Trackpad-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Trackpad"),
         {u"trackpad", u"gestures", u"gestos", u"tap to click", u"toque para clicar"}},
        {"com.apple.Mouse-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Mouse"),
         {u"mouse", u"scroll", u"rolagem"}},
        {"com.apple.Print-Scan-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Printers & Scanners"),
         {u"printers", u"impressoras", u"scanner", u"print", u"imprimir"}},
        {"com.apple.Software-Update-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Software Update"),
         {u"software update", u"atualização", u"atualizacao", u"update", u"macos"}},
        {"com.apple.settings.Storage",
         QT_TRANSLATE_NOOP("SettingsPane", "Storage"),
         {u"storage", u"armazenamento", u"disk", u"disco", u"space", u"espaço"}},
        {"com.apple.Date-Time-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Date & Time"),
         {u"date", u"data", u"time", u"hora", u"clock", u"relógio", u"time zone", u"fuso"}},
        {"com.apple.Sharing-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Sharing"),
         {u"sharing", u"compartilhamento", u"airdrop", u"airplay", u"remote", u"remoto"}},
        {"com.apple.Time-Machine-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Time Machine"),
         {u"time machine", u"backup"}},
        {"com.apple.LoginItems-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Login Items"),
         {u"login items", u"itens de início", u"startup", u"inicialização", u"extensions", u"extensões"}},
        {"com.apple.Localization-Settings.extension",
         QT_TRANSLATE_NOOP("SettingsPane", "Language & Region"),
         {u"language", u"idioma", u"region", u"região", u"locale"}},
    };
    return rows;
}

} // namespace

const QList<SettingsPane>& SettingsPane::all()
{
    // The lambda runs once, when the static is initialized, and C++ makes other threads wait until
    // it is done. The list is const and lives until the program ends, so callers may hold pointers
    // to its panes, as SmartSearch::settings() does while it collects matches.
    static const QList<SettingsPane> panes = [] {
        QList<SettingsPane> list;
        for (const PaneRow& row : paneRows()) {
            QStringList keywords;
            // Without a length, fromUtf16() reads up to the terminating null of the literal.
            for (const char16_t* keyword : row.keywords)
                keywords.append(QString::fromUtf16(keyword));
            // Identifiers are plain ASCII, so fromLatin1() keeps them unchanged. The title is
            // translated here and then stored, so a language change later in the run does not
            // alter it.
            list.append(SettingsPane{QString::fromLatin1(row.identifier),
                                     QCoreApplication::translate("SettingsPane", row.title), keywords});
        }
        return list;
    }();
    return panes;
}
