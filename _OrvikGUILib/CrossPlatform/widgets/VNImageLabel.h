#pragma once
#include <QColor>
#include <QGraphicsWidget>
#include <QPixmap>
#include <QString>

// A graphics widget that draws one picture into its rectangle by one of three scale rules, optionally
// with one colour made transparent. Owns its pictures. Main thread only.
class VNImageLabel : public QGraphicsWidget
{
    Q_OBJECT

public:
    enum ScaleOptions { IgnoresAspectRatio = 0, KeepAspectRatio = 1, KeepAspectRatioByExpanding = 2 };
    Q_ENUM(ScaleOptions)

    explicit VNImageLabel(QGraphicsItem* parent = nullptr);
    ~VNImageLabel() override;

    // A null picture also brings the scale option back to KeepAspectRatio.
    bool SetPixmap(const QPixmap& picture, const QString& name);
    void UpdateMaskedPixmap();
    // A relative name is read inside the staging folder; with copyToStaging the file is copied into
    // the staging images folder and the name becomes that copy's. False, with a log line, when the
    // picture cannot be read or copied.
    bool LoadPicture(const QString& fileName, bool copyToStaging);
    void ResetScaleOption() { mScaleOption = KeepAspectRatio; }

    void SetScaleOption(ScaleOptions option) { mScaleOption = option; }
    ScaleOptions GetScaleOption() const { return mScaleOption; }
    void SetMaskEnabled(bool enabled);
    bool IsMaskEnabled() const { return mMaskOn; }
    void SetMaskColor(const QColor& color);
    QColor GetMaskColor() const { return mMaskColor; }
    QString GetName() const { return mName; }
    QPixmap GetPixmap() const { return mPicture; }
    QPixmap GetMaskedPixmap() const { return mMaskedPicture; }
    // Where paint draws the picture, in the widget's coordinates; empty without a picture.
    QRect GetTargetRect() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString mName;
    QPixmap mPicture;
    QPixmap mMaskedPicture;
    QColor mMaskColor = Qt::black;
    bool mMaskOn = false;
    ScaleOptions mScaleOption = KeepAspectRatio;
};
