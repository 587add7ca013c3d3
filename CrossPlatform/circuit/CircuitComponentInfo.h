#pragma once
#include <QString>

class GraphicsComponent;
class QGraphicsItem;

// Makes a component item with the diagram item as parent, drawn with the image; the kind is not used.
using CircuitComponentCreator
    = GraphicsComponent* (*)(QGraphicsItem* parent, int kind, const QString& imagePath);

// One kind of circuit component as the diagram creates it and the palette drags it: its name, its
// picture in the US and, where it has one, the international symbol standard, its kind and creator.
// The component library owns the records.
struct CircuitComponentInfo
{
    // A kind with one picture for both standards.
    CircuitComponentInfo(const QString& name, const QString& image, int kind, CircuitComponentCreator creator)
        : mName(name)
        , mImage(image)
        , mKind(kind)
        , mCreator(creator)
    {
    }
    CircuitComponentInfo(const QString& name, const QString& image, const QString& internationalImage,
        int kind, CircuitComponentCreator creator)
        : mName(name)
        , mImage(image)
        , mInternationalImage(internationalImage)
        , mKind(kind)
        , mCreator(creator)
    {
    }

    QString mName;
    // Full path; the US symbol where the kind has two.
    QString mImage;
    // Full path; empty for a kind with one picture.
    QString mInternationalImage;
    int mKind;
    CircuitComponentCreator mCreator;
};
