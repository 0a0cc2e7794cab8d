#pragma once

#include "Uninstaller.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <optional>

// The uninstall plan with the user's ticks: which files go and which
// categories are folded away. Every file is ticked when the plan arrives.
class UninstallChoice {
public:
    const std::optional<Uninstaller::Plan>& plan() const { return m_plan; }
    void setPlan(const Uninstaller::Plan& plan);

    // Sum of the ticked files' sizes; 0 without a plan.
    qint64 selectedBytes() const;
    bool hasSelection() const { return !m_selected.isEmpty(); }
    // The ticked files in category order, so the apps themselves come first.
    QList<QUrl> chosenURLs() const;

    bool isFileChosen(const QUrl& url) const { return m_selected.contains(url); }
    void setFileChosen(const QUrl& url, bool chosen);
    // On when every file of the category is ticked.
    bool isCategoryChosen(const QString& title) const;
    void setCategoryChosen(const QString& title, bool chosen);
    // On when the plan has a file and every file is ticked.
    bool isAllChosen() const;
    void setAllChosen(bool chosen);

    bool isCollapsed(const QString& title) const { return m_collapsed.contains(title); }
    void toggleCollapsed(const QString& title);

private:
    const Uninstaller::Category* category(const QString& title) const;

    std::optional<Uninstaller::Plan> m_plan;
    QSet<QUrl> m_selected;
    QSet<QString> m_collapsed;
};
