/*
 * Owns the node tree of one formula and keeps its layout in step with the settings it was made
 * from. A change of a font name, the base size or the foreground colour lays the whole tree out
 * again, while the background is only filled in when painting. Copying takes the settings first
 * and then rebuilds the tree through CreateNode, so that each copied node points at the new
 * document and reads its settings from there.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlDocument.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace {

const char* const MmlDefaultFontNames[Mml::FontFamilyCount]
    = { "DejaVu Serif", "DejaVu Serif", "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "DejaVu Sans" };

} // namespace

MmlDocument::MmlDocument()
    : mForegroundColor(Qt::black)
{
    for (int family = 0; family < Mml::FontFamilyCount; ++family)
        mFontNames[family] = QString::fromLatin1(MmlDefaultFontNames[family]);
    // Without a QGuiApplication there is no screen to ask, and the default of 96 / 72 pixels per
    // point stays. A screen of 144 dpi gives 144 / 72 = 2.
    if (const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
            ? QGuiApplication::primaryScreen()
            : nullptr) {
        const double dpi = screen->logicalDotsPerInchY();
        if (std::isfinite(dpi) && dpi > 0)
            mPixelsPerPoint = dpi / 72;
    }
}

MmlDocument::MmlDocument(const MmlDocument& other)
    : MmlDocument()
{
    *this = other;
}

MmlDocument& MmlDocument::operator=(const MmlDocument& other)
{
    if (this == &other)
        return *this;
    // The settings come before the tree because the layout at the end reads them from this
    // document, not from the other one.
    for (int family = 0; family < Mml::FontFamilyCount; ++family)
        mFontNames[family] = other.mFontNames[family];
    mBaseFontPointSize = other.mBaseFontPointSize;
    mForegroundColor = other.mForegroundColor;
    mBackgroundColor = other.mBackgroundColor;
    mPixelsPerPoint = other.mPixelsPerPoint;
    CopyNodeTree(other);
    if (mRoot)
        Layout();
    return *this;
}

MmlDocument::~MmlDocument()
{
    Clear();
}

void MmlDocument::Clear()
{
    delete mRoot;
    mRoot = nullptr;
}

MmlNode* MmlDocument::CreateNode(Mml::NodeType type, const MmlAttributeMap& attributes, const QString& text)
{
    auto* node = new MmlNode(type, this, attributes);
    if (type == Mml::TextNode)
        node->SetText(text);
    return node;
}

void MmlDocument::CopyNodeTree(const MmlDocument& other)
{
    Clear();
    if (!other.mRoot)
        return;
    MmlNode* root = CopyNode(other.mRoot);
    CopyChildNodes(other.mRoot, root);
    mRoot = root;
}

MmlNode* MmlDocument::CopyNode(const MmlNode* source)
{
    MmlNode* copy = CreateNode(source->GetNodeType(), source->GetAttributes(), source->GetText());
    copy->SetStretched(source->IsStretched());
    copy->SetMyRect(source->GetMyRect());
    copy->SetRelOrigin(source->GetRelOrigin());
    return copy;
}

void MmlDocument::CopyChildNodes(const MmlNode* source, MmlNode* target)
{
    for (const MmlNode* child = source->GetFirstChild(); child; child = child->GetNextSibling()) {
        MmlNode* copy = CopyNode(child);
        CopyChildNodes(child, copy);
        // A child that the target's kind does not take is dropped together with the subtree
        // already copied below it, which the node's destructor deletes.
        if (Mml::ChildTypeAllowed(target->GetNodeType(), copy->GetNodeType()))
            target->AppendChild(copy);
        else
            delete copy;
    }
}

void MmlDocument::Layout()
{
    if (!mRoot)
        return;
    mRoot->Layout();
    mRoot->Stretch();
}

void MmlDocument::Paint(QPainter* painter, const QPointF& position) const
{
    if (!mRoot || !painter)
        return;
    const QRectF rect = mRoot->GetMyRect();
    if (mBackgroundColor.isValid())
        painter->fillRect(QRectF(position, rect.size()), mBackgroundColor);
    // The root's rectangle need not start at 0,0. With a top left of (0, -12) and a position of
    // (5, 5) the root is painted at (5, 17), which puts its top edge at 5, level with the
    // background.
    mRoot->Paint(painter, position - rect.topLeft());
}

QSizeF MmlDocument::Size() const
{
    return mRoot ? mRoot->GetMyRect().size() : QSizeF();
}

QString MmlDocument::GetFontName(Mml::FontFamily family) const
{
    return family >= 0 && family < Mml::FontFamilyCount ? mFontNames[family] : QString();
}

void MmlDocument::SetFontName(Mml::FontFamily family, const QString& name)
{
    // An unchanged name returns here too, which saves laying out the whole tree.
    if (family < 0 || family >= Mml::FontFamilyCount || mFontNames[family] == name)
        return;
    mFontNames[family] = name;
    Layout();
}

void MmlDocument::SetBaseFontPointSize(int points)
{
    if (points < SmallestBasePointSize || points == mBaseFontPointSize)
        return;
    mBaseFontPointSize = points;
    Layout();
}

void MmlDocument::SetForegroundColor(const QColor& color)
{
    if (color == mForegroundColor)
        return;
    mForegroundColor = color;
    // The nodes take their colours while they are laid out.
    Layout();
}
