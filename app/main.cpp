// SPDX-License-Identifier: GPL-3.0-or-later

#include "tramelloapp.h"

// Passes the command line to TramelloApp::run, whose result becomes the exit code.
int main(int argc, char** argv)
{
    return TramelloApp::run(argc, argv);
}
