#include "tramelloapp.h"

int main(int argc, char** argv)
{
    return TramelloApp::run(argc, argv);
}
