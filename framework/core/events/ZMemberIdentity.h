#pragma once
#include <QtGlobal>
#include <cstddef>
#include <cstring>
#include <type_traits>

// The identity of a bound member function: the bits of its member pointer (code address or virtual
// slot, plus the this-adjustment), so bindings of one member compare equal whatever class template
// holds them. Two members of one object never share an identity. Plain value, any thread.
class ZMemberIdentity
{
public:
    constexpr ZMemberIdentity() noexcept = default;

    template <typename MemberPointer> static ZMemberIdentity Of(MemberPointer member) noexcept
    {
        static_assert(std::is_member_function_pointer<MemberPointer>::value,
            "ZMemberIdentity is made from a member function pointer");
        static_assert(sizeof(MemberPointer) <= sizeof(mWords), "member pointer wider than two words");
        ZMemberIdentity identity;
        std::memcpy(identity.mWords, &member, sizeof(MemberPointer));
        return identity;
    }

    bool operator==(const ZMemberIdentity& other) const noexcept
    {
        return mWords[0] == other.mWords[0] && mWords[1] == other.mWords[1];
    }
    bool operator!=(const ZMemberIdentity& other) const noexcept { return !(*this == other); }
    // Equal identities hash alike; for the delegate lists' lookups.
    std::size_t Hash() const noexcept
    {
        return std::size_t(mWords[0] * quintptr(0x9E3779B97F4A7C15ull)) ^ std::size_t(mWords[1]);
    }

private:
    quintptr mWords[2] = { 0, 0 };
};
