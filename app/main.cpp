/*
 * Hands the arguments to qm::run, whose result becomes the exit status.
 */
#include "app/run.h"

int main(int argc, char** argv) { return qm::run(argc, argv); }
