// The program's entry point; the application object is COrvantaApp.
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>

#include "app/CommandLine.h"
#include "app/OrvantaApp.h"
#include "platform/Encoding.h"
#include "platform/gui/ToolkitGL.h"

int main(int argc, char** argv)
{
    wxDISABLE_DEBUG_SUPPORT();
    // Kept as bytes before the toolkit converts its own copy.
    KeepProgramArguments(argc, argv);
    // The toolkit's copy holds texts it can convert (stray bytes as
    // replacement characters): it would warn that it drops the others.
    std::vector<std::string> texts(argv, argv + argc);
    std::vector<char*> toolkit;
    for (std::string& text : texts) {
        text = ValidUtf8(text);
        toolkit.push_back(text.data());
    }
    toolkit.push_back(nullptr);
    PutOffToolkitGL();
    return wxEntry(argc, toolkit.data());
}
