/*
 * Defines the logging category that its header only declares, once for the whole program.
 */
#include "ActivationLog.h"

Q_LOGGING_CATEGORY(lcActivation, "com.zelo.launch.activation")
