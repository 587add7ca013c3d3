#pragma once
#include <Qt>

// Shows an application-wide cursor (the wait cursor, say) for the life of a scope, restored also when
// an exception leaves it. Main thread.
class ZScopedOverrideCursor
{
public:
    explicit ZScopedOverrideCursor(Qt::CursorShape shape);
    ~ZScopedOverrideCursor();
    ZScopedOverrideCursor(const ZScopedOverrideCursor&) = delete;
    ZScopedOverrideCursor& operator=(const ZScopedOverrideCursor&) = delete;
};
