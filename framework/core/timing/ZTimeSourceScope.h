#pragma once

class ITimeSource;

// Installs a time source for its lifetime and then restores the one before. Installing is refused
// (logged) while any timer is armed; the scope then changes nothing. Made and destroyed on one
// thread, nested scopes in reverse order.
class ZTimeSourceScope
{
public:
    explicit ZTimeSourceScope(ITimeSource& source);
    ~ZTimeSourceScope();
    ZTimeSourceScope(const ZTimeSourceScope&) = delete;
    ZTimeSourceScope& operator=(const ZTimeSourceScope&) = delete;

    bool IsInstalled() const { return mInstalled; }

private:
    ITimeSource* mPrevious = nullptr;
    bool mInstalled = false;
};
