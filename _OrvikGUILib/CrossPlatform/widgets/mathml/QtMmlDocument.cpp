/*
 * Gives an MmlDocument the form of a copyable QObject: the constructors create the inner document
 * and the methods forward to it. Copying and assigning duplicate the inner document, so two
 * wrappers never share one. The setters emit no signal, so whoever shows the formula has to
 * repaint and measure it again.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/QtMmlDocument.h"

#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlDocument.h"

#include <cmath>

QtMmlDocument::QtMmlDocument()
    : mDocument(std::make_unique<MmlDocument>())
{
}

// QObject cannot be copied, so its base starts afresh: the copy takes over neither parent nor
// connections of the other object.
QtMmlDocument::QtMmlDocument(const QtMmlDocument& other)
    : QObject(nullptr)
    , mDocument(
          other.mDocument ? std::make_unique<MmlDocument>(*other.mDocument) : std::make_unique<MmlDocument>())
{
}

QtMmlDocument& QtMmlDocument::operator=(const QtMmlDocument& other)
{
    // Assigns into the existing inner document; this object's parent and connections stay as they
    // are.
    if (this != &other)
        *mDocument = other.mDocument ? *other.mDocument : MmlDocument();
    return *this;
}

// Defined here because unique_ptr needs the complete MmlDocument to delete it, and the header only
// declares that class.
QtMmlDocument::~QtMmlDocument() = default;

int QtMmlDocument::RegisterMetaType()
{
    qRegisterMetaType<QSharedPointer<QtMmlDocument>>("QSharedPointer<QtMmlDocument>");
    return qRegisterMetaType<QtMmlDocument>("QtMmlDocument");
}

void QtMmlDocument::Clear()
{
    mDocument->Clear();
}

bool QtMmlDocument::SetContent(const QString& text, QString* errorMessage, int* errorLine, int* errorColumn)
{
    return mDocument->SetContent(text, errorMessage, errorLine, errorColumn);
}

void QtMmlDocument::Paint(QPainter* painter, const QPoint& position) const
{
    mDocument->Paint(painter, position);
}

QSize QtMmlDocument::Size() const
{
    const QSizeF size = mDocument->Size();
    // Each side is rounded up by itself so that a partly covered last pixel still counts: 20.2 by
    // 11.0 becomes 21 by 11.
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

QString QtMmlDocument::FontName(MmlFont font) const
{
    // The cast relies on MmlFont and Mml::FontFamily listing the families in the same order;
    // ScriptFont and ScriptFamily are both 3, for instance. Reordering one enum alone would select
    // wrong fonts.
    return mDocument->GetFontName(Mml::FontFamily(font));
}

void QtMmlDocument::SetFontName(MmlFont font, const QString& name)
{
    mDocument->SetFontName(Mml::FontFamily(font), name);
}

int QtMmlDocument::BaseFontPointSize() const
{
    return mDocument->GetBaseFontPointSize();
}

void QtMmlDocument::SetBaseFontPointSize(int points)
{
    mDocument->SetBaseFontPointSize(points);
}

QColor QtMmlDocument::ForegroundColor() const
{
    return mDocument->GetForegroundColor();
}

void QtMmlDocument::SetForegroundColor(const QColor& color)
{
    mDocument->SetForegroundColor(color);
}

QColor QtMmlDocument::BackgroundColor() const
{
    return mDocument->GetBackgroundColor();
}

void QtMmlDocument::SetBackgroundColor(const QColor& color)
{
    mDocument->SetBackgroundColor(color);
}

QString QtMmlDocument::ToMathMLText() const
{
    return mDocument ? mDocument->ToMathMLText() : QString();
}

const MmlNode* QtMmlDocument::RootNode() const
{
    return mDocument->GetRoot();
}
