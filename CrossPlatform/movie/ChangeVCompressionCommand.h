#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QUuid>

namespace OrvikVideo {
class IVideoRecorder;
}

// Another video compressor for a recorder; undo gives the old one back. A compressor the
// recorder refuses is reported and the default one is used instead. The command holds a use of the
// recorder for its whole life; a recorder gone all the same makes it do nothing. Main thread only.
class ChangeVCompressionCommand : public QUndoCommand
{
public:
    static constexpr int Id = 23;

    ChangeVCompressionCommand(OrvikVideo::IVideoRecorder* recorder, const QUuid& newID, const QString& text);
    ~ChangeVCompressionCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

private:
    void Apply(const QUuid& device);

    QPointer<OrvikVideo::IVideoRecorder> mRecorder;
    QUuid mNewID;
    QUuid mOldID;
};
