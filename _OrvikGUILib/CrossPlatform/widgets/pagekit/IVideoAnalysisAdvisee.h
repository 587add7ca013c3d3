#pragma once

class IEmbeddableContent;

// Hears from a movie display that it made a new video analysis; the display keeps one advisee, handed
// to it through IEmbeddableContent::SetVideoAnalysisAdvisee. Main thread only.
class IVideoAnalysisAdvisee
{
public:
    virtual ~IVideoAnalysisAdvisee() = default;
    virtual void OnVideoAnalysisCreated(IEmbeddableContent* movieDisplay) = 0;
};
