#pragma once
#include <QList>
#include <QMap>

#include <memory>
#include <vector>

struct CircuitComponentInfo;

// The process-wide table of the circuit component kinds, in registration order and by kind: the
// diagram creates components through it and the palette takes its pictures from it. Owns its records
// until the program ends. Main thread only.
class CircuitComponentLibrary
{
public:
    static CircuitComponentLibrary& Instance();

    CircuitComponentLibrary() = default;
    ~CircuitComponentLibrary();
    CircuitComponentLibrary(const CircuitComponentLibrary&) = delete;
    CircuitComponentLibrary& operator=(const CircuitComponentLibrary&) = delete;

    // The eleven kinds; every circuit display runs it when it is made, and a second run replaces the
    // records of the first rather than adding to them.
    void RegisterComponents();
    // Takes the record; one of a kind already present replaces it. Null is ignored.
    void Register(CircuitComponentInfo* info);
    // Null for a kind that is not registered.
    const CircuitComponentInfo* Find(int kind) const;
    bool HasInternationalImage(int kind) const;
    // The records in the order of their kinds' first registration.
    QList<const CircuitComponentInfo*> GetComponents() const;

private:
    std::vector<std::unique_ptr<CircuitComponentInfo>> mRecords;
    QMap<int, CircuitComponentInfo*> mByKind;
};
