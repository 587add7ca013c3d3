#pragma once

class ZDataRepository;

namespace ZData {
// Subscribes a repository's hardware handlers to the hardware hub's events. The hub lies above the
// repository, so the hardware layer registers the link here while its manager exists; the repository
// subscribes in Initialize and leaves in its destructor. Without a link the repository hears no
// hardware. Main thread only.
class IHardwareHubLink
{
public:
    virtual ~IHardwareHubLink() = default;

    // Subscribing twice, or leaving unsubscribed, changes nothing.
    virtual void Subscribe(ZDataRepository& repository) = 0;
    virtual void Unsubscribe(ZDataRepository& repository) = 0;

    // The registered link, or null.
    static IHardwareHubLink* Current();
    // Registers the link (null to withdraw it); the caller keeps ownership.
    static void Register(IHardwareHubLink* link);
};
} // namespace ZData
