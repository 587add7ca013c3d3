#pragma once

// An element the recorder takes for a video encoder whose only compression setting is its bitrate in
// kbit/s, as hardware H.264 encoders have: "testbitrateenc", passing the camera's frames on
// unchanged. Registered once per process, after GStreamer has started; main thread.
class TestBitrateEncoder
{
public:
    static constexpr const char* FactoryName = "testbitrateenc";
    static constexpr unsigned DefaultKbits = 2048;

    static bool Register();
};
