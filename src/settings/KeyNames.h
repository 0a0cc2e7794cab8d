#pragma once

#include <QString>
#include <QtGlobal>

// Display names of the virtual key codes that key-down events carry.
namespace KeyNames {

// Never empty: a code no known key sends still gets a readable name.
QString name(quint32 keyCode);

} // namespace KeyNames
