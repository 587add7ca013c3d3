#pragma once
#include <QGraphicsWidget>
#include <QLinearGradient>
#include <QPointer>

class QGraphicsGridLayout;
class QGraphicsLayout;
class QGraphicsLinearLayout;
class QGraphicsProxyWidget;
class QLabel;
class QPushButton;
class QToolButton;
class ZClockedPropertyAnimation;
class ZFloatingPromptOwner;

// A small panel that slides down from the top edge of its display to ask the user something: a
// message, an accept button, an optional cancel button and, in one form, a help button that unfolds a
// help text. The choice is told once by a signal (accept already on the press); an animated panel then
// slides up out of sight. The user can drag it. The slides run on the program's time source. The
// texts are the owner's. Main thread only.
class ZFloatingPromptGraphicsItem : public QGraphicsWidget
{
    Q_OBJECT

public:
    static constexpr int SlideInMs = 300;
    static constexpr int SlideOutMs = 400;
    // Where the slide in ends, below the parent's top edge.
    static constexpr double SlideInTop = 15;

    ZFloatingPromptGraphicsItem(QGraphicsItem* parent, ZFloatingPromptOwner* owner, const QString& message,
        const QString& acceptText, const QString& cancelText);
    ZFloatingPromptGraphicsItem(QGraphicsItem* parent, ZFloatingPromptOwner* owner, const QString& message,
        const QString& acceptText, const QString& cancelText, const QString& helpButtonText,
        const QString& helpText);

    // The height from the labels shown and the layout's margins, keeping the width.
    void AdjustHeight();
    // Centred above the parent's top edge; (0, 0) without a parent.
    QPointF GetRestPosition() const;
    void AnimateIn();
    void AnimateOut();

    QPushButton* GetAcceptButton() const { return mAcceptButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    // Null in the form without help.
    QToolButton* GetHelpButton() const { return mHelpButton; }
    // Null without a message.
    QLabel* GetMessageLabel() const { return mMessageLabel; }
    QLabel* GetHelpLabel() const { return mHelpLabel; }
    QGraphicsGridLayout* GetButtonGrid() const { return mButtonGrid; }
    QGraphicsLinearLayout* GetMainLayout() const { return mMainLayout; }
    bool IsHovered() const { return mHovered; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    bool mAnimated = false;

signals:
    void SignalCancelClicked();
    void SignalAcceptClicked();

public slots:
    virtual void SlotCancelButtonClicked();
    virtual void SlotAcceptButtonClicked();
    virtual void SlotHelpButtonToggled(bool toggled);
    virtual void SlotCloseAnimationFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void Construct(const QString& acceptText, const QString& cancelText);
    void CreateButtons(const QString& acceptText, const QString& cancelText);
    void CreateMessage(QGraphicsLinearLayout* layout, const QString& message);
    void Finish();
    QGraphicsProxyWidget* Embed(QWidget* widget);
    void Slide(const QPointF& from, const QPointF& to, int durationMs, bool closing);

    QToolButton* mHelpButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QPushButton* mAcceptButton = nullptr;
    QLabel* mMessageLabel = nullptr;
    QLabel* mHelpLabel = nullptr;
    QGraphicsProxyWidget* mHelpLabelProxy = nullptr;
    QGraphicsLinearLayout* mMainLayout = nullptr;
    QGraphicsGridLayout* mButtonGrid = nullptr;
    ZFloatingPromptOwner* mOwner;
    double mMinimumHeight = 15;
    double mMinimumWidth = 40;
    QPointF mPressPosition;
    bool mDragging = false;
    bool mHovered = false;
    QLinearGradient mBackground;
    // The slide running now, so that the next one replaces it.
    QPointer<ZClockedPropertyAnimation> mSlide;
};
