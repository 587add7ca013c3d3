/*
 * Supplies a no-op callback and an always-failing text reader.
 */
#include "framework/core/numeric/ValueHelpers.h"

void DoNothing()
{
}

bool ReadEmptyText(QString& text)
{
    // Without this, the caller's earlier text would remain.
    text.clear();
    return false;
}
