#pragma once
#include <QtGlobal>

class OrvcodeMachine;
class OrvcodeThread;

// The built-in functions 1 to 14: waits, the latest values of sensor measurements, zeroing, and the
// outputs of the first control board (interface type 1057). A missing board or sensor never stops the
// program: the function does nothing and leaves 0.0. Runs on the device-code thread; every call into
// the hardware goes to the owner's thread through the device-code thread, the waits stay here.
class OrvcodeHardwareFunctions
{
public:
    static constexpr int First = 1;
    static constexpr int Last = 14;
    static constexpr int ControlBoardType = 1057;
    static constexpr int PollIntervalMs = 50;
    static constexpr int FailedPollLimit = 5;

    OrvcodeHardwareFunctions(OrvcodeMachine& machine, OrvcodeThread& thread);
    void Call(int number, quint32* t);

    // The test of MathTest: 0 even, 1 odd, 2 prime, 3 whole, 4 positive, 5 negative, 6 divisible.
    static bool MathTest(double x, int test, double divisor);
    // The level byte of SetDCMotor for a speed in percent.
    static int MotorLevel(double percent);

private:
    int IntArg(int k);
    bool TruthArg(int k);
    double NumberArg(int k);
    void SetDualStepper();
    void SetServo();
    // Polls every 50 ms until done says the board is still, the thread stops or five polls in a row
    // failed; poll answers whether it reached the board.
    template <typename Poll> void WaitForBoard(Poll poll);

    OrvcodeMachine& mMachine;
    OrvcodeThread& mThread;
};
