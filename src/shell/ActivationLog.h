#pragma once

#include <QLoggingCategory>

// The log of the activation monitors.
Q_DECLARE_LOGGING_CATEGORY(lcActivation)
