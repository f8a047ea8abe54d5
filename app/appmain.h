#pragma once
// Runs the editor: application start, main loop and end.
int RunDisplayEditor(int argc, char** argv);
