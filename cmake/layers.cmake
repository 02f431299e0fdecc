# The plug-in's layers, each a target that sees only the layers it builds on.
# Sources name headers as "<folder>/file.h"; every layer publishes an include
# root of its own that holds its files alone, so a target finds the headers
# of the layers it links and no others, and an include that runs the wrong
# way does not compile.
#
# A layer is a folder, or some files of one (FILES): the VST effect class
# lives among the engine's files but is a layer of its own, the only one in
# that folder that sees the VST frame. A folder layer holds every file of its
# folder that no other layer claims.

# oscinda_layer_row(layer [FILES folder/file...] [SEES layers...]): one row of
# the table below.
function(oscinda_layer_row layer)
  cmake_parse_arguments(ROW "" "" "FILES;SEES" ${ARGN})
  if(ROW_FILES)
    list(GET ROW_FILES 0 first)
    get_filename_component(folder ${first} DIRECTORY)
    set_property(GLOBAL APPEND PROPERTY OSCINDA_CLAIMED_FILES ${ROW_FILES})
  else()
    set(folder ${layer})
  endif()
  if(EXISTS ${CMAKE_SOURCE_DIR}/${folder})
    set_property(GLOBAL APPEND PROPERTY OSCINDA_LAYERS ${layer})
    set_property(GLOBAL PROPERTY OSCINDA_LAYER_SEES_${layer} ${ROW_SEES})
    set_property(GLOBAL PROPERTY OSCINDA_LAYER_FOLDER_${layer} ${folder})
    set_property(GLOBAL PROPERTY OSCINDA_LAYER_FILES_${layer} ${ROW_FILES})
  endif()
endfunction()

# Which layers each layer's sources may include; every other edge is refused.
# tests/layers probes every edge of every target, both ways. A row counts
# only while its folder exists.
# - common: what every format uses (the call boundary, saturating casts,
#   text copies, the module's handle).
# - engine: the core, which knows no plug-in API: parameters and their
#   rules, the program bank, the gate, the sweep, processing.
# - host: the VST 2.4 frame (record, dispatcher, host requests, value texts,
#   editor base). vst_effect: ADelay, the record's effect class, forwarding
#   to the core.
# - gui: the widget layer and its window-system backends. editor: the panel,
#   over a parameter interface. vst_editor: the binding between the VST
#   editor base and the panel. vst_plugin: the VST module's composition root.
# - lv2: the LV2 DSP adapter over the core, with no window system (a host may
#   load the DSP binary in a process without a display). lv2ui: the LV2 UI,
#   a binary of its own, the panel over the ports; it shares the adapter's
#   port table.
# - tools: the command-line host, a host of its own: it sees the record
#   layout alone.
#                 layer       [FILES...]                    SEES
oscinda_layer_row(common)
oscinda_layer_row(engine                                    SEES common)
oscinda_layer_row(host                                      SEES common)
oscinda_layer_row(vst_effect  FILES engine/adelay.h engine/adelay.cpp engine/adelay_parameters.cpp
                                                            SEES common host engine)
oscinda_layer_row(gui                                       SEES common)
oscinda_layer_row(editor                                    SEES common engine gui)
oscinda_layer_row(vst_editor                                SEES common host engine gui editor)
oscinda_layer_row(vst_plugin                                SEES common host engine vst_effect gui editor vst_editor)
oscinda_layer_row(lv2                                       SEES common engine)
oscinda_layer_row(lv2ui                                     SEES common engine gui editor lv2)
oscinda_layer_row(tools                                     SEES host)

# The files of a layer, relative to the source tree: those it names, or every
# file of its folder that no other layer claims.
function(oscinda_layer_files layer out)
  get_property(named GLOBAL PROPERTY OSCINDA_LAYER_FILES_${layer})
  if(named)
    set(${out} ${named} PARENT_SCOPE)
    return()
  endif()
  get_property(folder GLOBAL PROPERTY OSCINDA_LAYER_FOLDER_${layer})
  get_property(claimed GLOBAL PROPERTY OSCINDA_CLAIMED_FILES)
  file(GLOB_RECURSE files LIST_DIRECTORIES false CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
       ${CMAKE_SOURCE_DIR}/${folder}/*)
  if(claimed)
    list(REMOVE_ITEM files ${claimed})
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Whether another layer claims files of this layer's folder: then its root
# holds a link per file instead of one to the folder.
function(oscinda_layer_shares_folder layer out)
  get_property(named GLOBAL PROPERTY OSCINDA_LAYER_FILES_${layer})
  get_property(folder GLOBAL PROPERTY OSCINDA_LAYER_FOLDER_${layer})
  get_property(claimed GLOBAL PROPERTY OSCINDA_CLAIMED_FILES)
  set(shares FALSE)
  if(named)
    set(shares TRUE)
  else()
    foreach(file IN LISTS claimed)
      if(file MATCHES "^${folder}/")
        set(shares TRUE)
      endif()
    endforeach()
  endif()
  set(${out} ${shares} PARENT_SCOPE)
endfunction()

# oscinda_layer_include_root(target layer): gives the target the layer's
# include root, and counts it as one of the layer's targets.
function(oscinda_layer_include_root target layer)
  get_property(known GLOBAL PROPERTY OSCINDA_LAYERS)
  if(NOT layer IN_LIST known)
    message(FATAL_ERROR "${target}: layer ${layer} has no row in cmake/layers.cmake")
  endif()
  set(root ${CMAKE_BINARY_DIR}/include-roots/${layer})
  get_property(folder GLOBAL PROPERTY OSCINDA_LAYER_FOLDER_${layer})
  get_property(made GLOBAL PROPERTY OSCINDA_LAYER_ROOT_MADE_${layer})
  if(NOT made)
    set_property(GLOBAL PROPERTY OSCINDA_LAYER_ROOT_MADE_${layer} TRUE)
    oscinda_layer_shares_folder(${layer} shares)
    if(shares)
      # A link per file, made afresh at every configure (files come and go).
      file(REMOVE_RECURSE ${root})
      oscinda_layer_files(${layer} files)
      foreach(file IN LISTS files)
        get_filename_component(directory ${root}/${file} DIRECTORY)
        file(MAKE_DIRECTORY ${directory})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${file} ${root}/${file} SYMBOLIC)
      endforeach()
    elseif(NOT EXISTS ${root}/${folder})
      file(MAKE_DIRECTORY ${root})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endif()
  target_include_directories(${target} PUBLIC ${root})
  set_property(GLOBAL APPEND PROPERTY OSCINDA_LAYER_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY OSCINDA_LAYER ${layer})
endfunction()

# oscinda_layer(target layer [DEPENDS other layer targets...] SOURCES ...):
# an object library of the plug-in with hidden symbols.
function(oscinda_layer target layer)
  cmake_parse_arguments(LAYER "" "" "DEPENDS;SOURCES" ${ARGN})
  add_library(${target} OBJECT ${LAYER_SOURCES})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  oscinda_layer_include_root(${target} ${layer})
  if(LAYER_DEPENDS)
    target_link_libraries(${target} PUBLIC ${LAYER_DEPENDS})
  endif()
endfunction()
