#pragma once
#include <QByteArray>
#include <QList>

#include <vector>

// The command line a QApplication reads for its whole life: the arguments' storage, the pointers to
// them and the count, which Qt may change. Keep it alive as long as the application.
class ProgramArguments
{
public:
    explicit ProgramArguments(const QList<QByteArray>& arguments)
        : mArguments(arguments.begin(), arguments.end())
    {
        for (QByteArray& argument : mArguments)
            mPointers.push_back(argument.data());
        mPointers.push_back(nullptr);
        mCount = int(mArguments.size());
    }
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int& Count() { return mCount; }
    char** Values() { return mPointers.data(); }

private:
    std::vector<QByteArray> mArguments;
    std::vector<char*> mPointers;
    int mCount = 0;
};
