/*
 * Destroying a request deletes neither its event nor its menu.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ContextMenuRequestEventArgs.h"

ContextMenuRequestEventArgs::~ContextMenuRequestEventArgs() = default;
