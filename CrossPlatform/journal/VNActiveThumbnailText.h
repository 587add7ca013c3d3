#pragma once
#include <QLabel>

// A light text on a journal thumbnail or the snapshot viewer that reports a left click, so that its
// owner can open its in-place editor. Shows plain text only: titles and annotations come from files.
// Main thread only.
class VNActiveThumbnailText : public QLabel
{
    Q_OBJECT

public:
    VNActiveThumbnailText(const QString& text, QWidget* parent);

signals:
    void beginEditThumbnailText(bool leftClick, Qt::KeyboardModifiers modFlags);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
