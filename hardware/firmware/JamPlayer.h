#pragma once

class CJam;
class IStaplPlayer;

// The player that JamPlayerMain runs; none by default. Not owned.
void SetStaplPlayer(IStaplPlayer* player);
IStaplPlayer* GetStaplPlayer();

// Runs a STAPL program like the player's command line: argument 0 is ignored, "-a<action>"
// ("/a" too), "-d<name=value>", "-m<bytes>", "-v", "-h" and the program file. 0 on success, 200 +
// the action's exit code, 100 + the player's error code (109 for a program whose CRC does not match,
// which is never run), 1 for usage, memory and file errors and when no player is registered.
int JamPlayerMain(CJam& jam, int argc, const char* const* argv);
