/*
 * Hands the command line to RunVelmarin and returns its exit code.
 */
#include "CrossPlatform/app/VelmarinProgram.h"

int main(int argc, char** argv)
{
    return RunVelmarin(argc, argv);
}
