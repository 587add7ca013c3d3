#pragma once

// Whoever keeps a display embedded somewhere and wants to hear that it changed. Main thread only.
class IEmbeddingListener
{
public:
    virtual ~IEmbeddingListener() = default;

    // 0: the display changed; it is also the last word a listener hears when it is taken away.
    virtual void EmbeddingNotification(int code) = 0;
};
