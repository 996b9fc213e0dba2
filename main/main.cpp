/*
 * Hands the arguments to Q93Main and returns its exit code.
 */
#include "main/mainloop.h"

int main(int argc, char** argv) { return Q93Main(argc, argv); }
