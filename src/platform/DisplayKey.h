#pragma once

#include <QString>

class QScreen;

// The text that tells one display from another across runs, so settings kept
// per display find their display again.
namespace DisplayKey {

// Empty when the screen offers nothing to tell it by.
QString of(const QScreen& screen);

// Manufacturer, model and serial number when the display reports any of
// them, else the screen's name (its connector).
QString compose(const QString& manufacturer, const QString& model, const QString& serialNumber, const QString& name);

} // namespace DisplayKey
