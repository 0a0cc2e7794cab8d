/*
 * Turns settings and system state into what the tabs show: detail texts, row flags and a snapped
 * icon size. The functions keep no state; the uninstall text asks the conflict test itself, so
 * text and flag agree.
 */
#include "SettingsRules.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace SettingsRules {

double snappedIconSize(double value)
{
    // Checked first because std::clamp would let NaN through; infinity gives the lower bound too.
    if (!std::isfinite(value))
        return iconSizeLower;
    // 90 / 4 is 22.5, which rounds to 23 and gives 92; 89 gives 88.
    const double snapped = std::round(value / iconSizeStep) * iconSizeStep;
    // Both bounds are multiples of the step, so clamping after rounding stays on a step.
    return std::clamp(snapped, iconSizeLower, iconSizeUpper);
}

QString iconSizeText(double size)
{
    if (!std::isfinite(size))
        return QString();
    // The clamp keeps the cast within qint64, since converting a double beyond it is undefined;
    // 99.9 reads "99".
    return QString::number(static_cast<qint64>(std::trunc(std::clamp(size, -1e15, 1e15))));
}

QString sortDetail(SortMode mode)
{
    return mode == SortMode::custom ? QCoreApplication::translate("InterfaceTab", "Your order and folders.")
                                    : QCoreApplication::translate("InterfaceTab", "Listed without folders.");
}

bool showsDirectionButton(SortMode mode)
{
    return mode != SortMode::custom;
}

bool showsDisplayGridRow(int screenCount, bool anyDisplayGridStored)
{
    return screenCount > 1 || anyDisplayGridStored;
}

QString displayGridDetail(const QString& activeDisplayName)
{
    return activeDisplayName.isEmpty()
        ? QCoreApplication::translate("InterfaceTab", "The display Zelo Launch is open on.")
        : activeDisplayName;
}

QString backgroundRow(BackgroundStyle style)
{
    switch (style) {
    case BackgroundStyle::wallpaper:
        return QStringLiteral("blur");
    case BackgroundStyle::glass:
        return QString();
    case BackgroundStyle::color:
        return QStringLiteral("color");
    case BackgroundStyle::gradient:
        return QStringLiteral("gradient");
    }
    // A value that none of the cases names gets no row, like glass.
    return QString();
}

bool showsTintRow(IconStyle style)
{
    return style == IconStyle::tinted;
}

bool hasShortcutConflict(bool optionToUninstall, const std::optional<Shortcut>& shortcut)
{
    // A bit test, so Option counts as a conflict whatever other modifiers are held with it.
    return optionToUninstall && shortcut && (shortcut->modifiers & Shortcut::option);
}

QString uninstallDetail(bool optionToUninstall, const std::optional<Shortcut>& shortcut)
{
    if (hasShortcutConflict(optionToUninstall, shortcut))
        return QCoreApplication::translate("AdvancedTab", "May conflict with your shortcut (") + shortcut->display()
            + QStringLiteral(").");
    return QCoreApplication::translate("AdvancedTab", "Icons wiggle and show a delete button, like on iPhone.");
}

bool showsAccessibilityWarning(bool launchpadKey, bool accessibilityTrusted)
{
    return launchpadKey && !accessibilityTrusted;
}

bool showsPinchWarning(bool pinchGesture, bool systemPinch)
{
    return pinchGesture && systemPinch;
}

QString paletteTooltip(const QString& rawValue)
{
    if (rawValue.isEmpty())
        return rawValue;
    // Only the first character changes: "deepBlue" would give "DeepBlue".
    return rawValue.left(1).toUpper() + rawValue.mid(1);
}

} // namespace SettingsRules
