# The plug-in's layers, each a target that sees only the layers it builds on:
# host <- engine <- editor, with gui beside the editor. Sources name headers
# as "<layer>/file.h"; every layer publishes an include root of its own that
# holds a link to its folder alone, so a target finds the headers of the
# layers it links and no others, and an include that runs the wrong way does
# not compile.

# oscinda_layer_row(layer [layers it sees...]): one row of the table below.
function(oscinda_layer_row layer)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${layer})
    set_property(GLOBAL APPEND PROPERTY OSCINDA_LAYERS ${layer})
    set_property(GLOBAL PROPERTY OSCINDA_LAYER_SEES_${layer} ${ARGN})
  endif()
endfunction()

# Which layers each layer's sources may include; every other edge is refused.
# tests/layers probes every edge of every target, both ways. A row counts
# only while its folder exists. The LV2 adapter (lv2/) sits beside the VST
# composition (plugin/), neither seeing the other; it sees the effect and
# the frame and no window system, since a host may load the DSP binary in a
# process without a display. The LV2 UI (lv2ui/), a binary of its own, builds
# the editor over the ports: it sees what the editor sees and the adapter's
# port table (its target links that alone, not the adapter). The
# command-line host is a host of its own: it sees the record
# layout alone.
#                 layer   sees
oscinda_layer_row(host)
oscinda_layer_row(engine  host)
oscinda_layer_row(gui     host)
oscinda_layer_row(editor  host engine gui)
oscinda_layer_row(plugin  host engine gui editor)
oscinda_layer_row(lv2     host engine)
oscinda_layer_row(lv2ui   host engine gui editor lv2)
oscinda_layer_row(tools   host)

# oscinda_layer_include_root(target layer): gives the target the layer's
# include root, and counts it as one of the layer's targets.
function(oscinda_layer_include_root target layer)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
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
