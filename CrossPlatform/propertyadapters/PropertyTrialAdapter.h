#pragma once
#include "CrossPlatform/properties/ZPixmapListType.h"

#include <QColor>
#include <QObject>
#include <QString>

namespace ZData {
class IDataInfo;
}

// One trial on the property panel: its name, and the shape and colour of the symbol its data are
// drawn with. The data panel makes one per trial row and deletes it; the trial (its data information)
// is not owned and may be null. The property framework records each change as an undo step. Main
// thread.
class PropertyTrialAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString TrialName READ GetTrialName WRITE SetTrialName)
    Q_PROPERTY(ZPixmapListType SymbolShape READ GetSymbolShape WRITE SetSymbolShape)
    Q_PROPERTY(QColor SymbolColor READ GetSymbolColor WRITE SetSymbolColor)

public:
    static constexpr int PictureSymbolSize = 13;
    static constexpr int NoTrialCategoryText = 11017;

    explicit PropertyTrialAdapter(ZData::IDataInfo* trial, QObject* unused = nullptr);

    void SetNameEditable(bool editable) { mNameEditable = editable; }
    // The nine shape pictures in the trial's colour; the shape row is built again.
    void BuildShapePictures();

    QString GetTrialName() const;
    void SetTrialName(const QString& name);
    ZPixmapListType GetSymbolShape() const { return mSymbolShape; }
    // An equal value leaves the trial alone.
    void SetSymbolShape(const ZPixmapListType& shape);
    QColor GetSymbolColor() const;
    void SetSymbolColor(const QColor& color);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);

private:
    ZData::IDataInfo* mTrial;
    ZPixmapListType mSymbolShape;
    bool mNameEditable = true;
};
