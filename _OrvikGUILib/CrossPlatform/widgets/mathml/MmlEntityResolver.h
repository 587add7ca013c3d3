#pragma once
#include <QXmlStreamEntityResolver>

// Gives the formula kit's parser the text of the named MathML characters (&int;, &alpha;, &InvisibleTimes;,
// ...) that a formula uses without declaring them; an unknown name stays undeclared, which the parser
// reports as an error. Stateless; any thread.
class MmlEntityResolver final : public QXmlStreamEntityResolver
{
public:
    QString resolveUndeclaredEntity(const QString& name) override;
};
