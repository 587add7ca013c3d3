#pragma once

class IUserAsker;

// Installs an asker for its lifetime and then puts back the one before. Nested scopes end in reverse
// order. Main thread.
class ZUserAskerScope
{
public:
    explicit ZUserAskerScope(IUserAsker& asker);
    ~ZUserAskerScope();
    ZUserAskerScope(const ZUserAskerScope&) = delete;
    ZUserAskerScope& operator=(const ZUserAskerScope&) = delete;

private:
    IUserAsker* mPrevious;
};
