#pragma once

#include "LaunchDialog.h"
#include "LaunchItem.h"
#include "UninstallChoice.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class LaunchModel;
class LaunchStore;
class Uninstaller;
class Workspace;

// The uninstall sheet's state: it plans on the thread pool as soon as it is
// given its apps, lists the plan with every file ticked, and on confirm
// quits the apps and moves the ticked files to the Trash. While the files
// are being moved the sheet cannot be closed; when the move ends it closes
// its own dialog and drops the selection it was opened with, never a newer
// one, then reports in a toast and rescans the apps.
class UninstallSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the launcher for its uninstall dialog.")
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool isPlanning READ isPlanning NOTIFY phaseChanged)
    Q_PROPERTY(bool isChoosing READ isChoosing NOTIFY phaseChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY phaseChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList iconKeys READ iconKeys CONSTANT)
    Q_PROPERTY(bool showsSystemWarning READ showsSystemWarning NOTIFY phaseChanged)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY choiceChanged)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY choiceChanged)
    Q_PROPERTY(bool allChosen READ isAllChosen WRITE setAllChosen NOTIFY choiceChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY choiceChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY phaseChanged)

public:
    enum class Phase { planning, choosing, moving, closed };
    Q_ENUM(Phase)

    struct Services {
        LaunchModel* model = nullptr;
        LaunchStore* store = nullptr;
        const Uninstaller* uninstaller = nullptr;
        Workspace* workspace = nullptr;
        QString home;                       // shown as "~" in the paths
        std::function<void()> hideLauncher;  // without bringing back the app that was in front
    };

    // Starts planning for the apps of the model's uninstall dialog.
    UninstallSheet(Services services, QObject* parent = nullptr);

    Phase phase() const { return m_phase; }
    bool isPlanning() const { return m_phase == Phase::planning; }
    bool isChoosing() const { return m_phase == Phase::choosing; }
    bool isWorking() const { return m_phase == Phase::moving; }
    const QList<LaunchItem>& apps() const { return m_apps; }
    const UninstallChoice& choice() const { return m_choice; }

    // The app's name for one app, else "N Apps".
    QString title() const;
    // The keys of the first four apps, whose icons the header shows.
    QStringList iconKeys() const;
    // The plan holds system apps, which are never removed.
    bool showsSystemWarning() const;
    // "Looking for related files…" until the plan arrives, then the size of the ticked files.
    QString sizeText() const;
    // Each category with its tick and fold state and its file rows, for the view.
    QVariantList categories() const;
    bool isAllChosen() const { return m_choice.isAllChosen(); }
    void setAllChosen(bool chosen);
    bool canConfirm() const { return m_phase == Phase::choosing && m_choice.hasSelection(); }
    QString confirmTitle() const;

    Q_INVOKABLE void setFileChosen(const QUrl& url, bool chosen);
    Q_INVOKABLE void setCategoryChosen(const QString& title, bool chosen);
    Q_INVOKABLE void toggleCollapsed(const QString& title);
    // Hides the launcher, then shows the file selected in the file manager.
    Q_INVOKABLE void reveal(const QUrl& url);
    Q_INVOKABLE void confirm();
    // Cancel, Escape or a click beside the sheet; refused while files are moved.
    Q_INVOKABLE bool close();

    // "Moved to the Trash", or how many items stayed where they were.
    static QString outcomeText(qsizetype leftInPlace);
    // The path with the home folder written "~".
    static QString shownPath(const QString& path, const QString& home);

signals:
    void phaseChanged();
    void choiceChanged();

private:
    void planned(const Uninstaller::Plan& plan);
    void setPhase(Phase phase);

    Services m_services;
    std::optional<LaunchDialog> m_dialog;
    QList<LaunchItem> m_apps;
    UninstallChoice m_choice;
    Phase m_phase = Phase::planning;
};
