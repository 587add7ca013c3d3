#pragma once

class QPointF;
class QRectF;
class QSizeF;
class QString;

// What a saved tool part may hold before anything is laid out from it: finite values, sizes that are
// not negative and pixel coordinates within ±1e7. Each check logs what it refuses, naming the key; the
// caller keeps its default then. Any thread.
bool IsSoundToolGeometry(const QRectF& rect, const QString& key);
bool IsSoundToolSize(const QSizeF& size, const QString& key);
bool IsSoundToolPoint(const QPointF& point, const QString& key);
// A finite unit position; no bound, since units can be large.
bool IsSoundUnitPoint(const QPointF& point, const QString& key);
// A fraction from 0 to 1.
bool IsSoundRatio(double ratio, const QString& key);
