# The GUI-free half of the editor: the workspace document, its snapshot
# undo, the tree logic and the intensity table's model. It links no GUI, so
# its tests run without a display; the wxWidgets program links it.
if(NOT TARGET orvanta_workspace)
  add_library(orvanta_workspace STATIC
    ${PROJECT_SOURCE_DIR}/app/Undo.cpp
    ${PROJECT_SOURCE_DIR}/app/WorkspaceTree.cpp
    ${PROJECT_SOURCE_DIR}/app/OrvantaDoc.cpp
    ${PROJECT_SOURCE_DIR}/views/IntensityTable.cpp)
  target_link_libraries(orvanta_workspace PUBLIC orvanta_core)
endif()
