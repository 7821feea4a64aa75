// The program's entry point; the application object is COrvantaApp.
#include "app/OrvantaApp.h"

wxIMPLEMENT_WXWIN_MAIN
