#pragma once

class OrvikHardware;
class OrvikTriggerState;

namespace OrvikVideo {
class ZVideoServices;
}

// The hardware manager while it is alive (null before it is made and while it is being destroyed),
// as OrvikHardware::AvailableInstance answers it, and its trigger state: sensors and measurements
// outlive neither, but may be made without them.
OrvikHardware* LiveHardwareHub();
OrvikTriggerState* LiveTriggerState();
// The video services the live hub holds; null without hub or services.
OrvikVideo::ZVideoServices* LiveVideoServices();
