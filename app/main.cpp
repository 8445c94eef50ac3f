/*
 * Passes the command line to PelmoraApp and returns its result.
 */
#include "app/PelmoraApp.h"

int main(int argc, char** argv) { return PelmoraApp().Run(argc, argv); }
