#pragma once
#include "CrossPlatform/movie/VNVideoPlayer.h"

namespace OrvikVideo {

// The video analysis display of a page: the movie display in its analysis variant, with its own
// prompt and its own element around the movie display's. Main thread only.
class VNVideoAnalysis : public VNVideoPlayer
{
    Q_OBJECT

public:
    explicit VNVideoAnalysis(QGraphicsItem* parent = nullptr);
    ~VNVideoAnalysis() override;
    // The creator of the class-name factory: a display without parent.
    static QObject* Create();
    // The element, object and factory name.
    static QString ElementName();

    // IEmbeddableContent
    void Save(QDomElement& parent) override;
    // Reads the movie display from the element's first "VNVideoPlayer" child.
    void Load(QDomElement& element) override;

private:
    void BuildPrompt();
};

} // namespace OrvikVideo
