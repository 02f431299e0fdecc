# The version the plug-in's record reports: its vendor version
# (kOscindaVendorVersion, 1000 for 1.0.0: thousands the major number,
# hundreds the minor, tens the micro), which must agree with the project's.
# The LV2 bundle carries the same release as an LV2 version, mapped from the
# vendor version by lv2/lv2_version.h (x.y.z is (2y + 4).(2z)) when its
# Turtle files are written; lv2/CMakeLists.txt calls the check below so that
# the bundle never carries a version the project does not have.

# oscinda_record_version(major minor micro): the three numbers, read from
# engine/oscinda_identity.h; the configure stops when they are not the
# project's version.
function(oscinda_record_version major minor micro)
  set(identity ${CMAKE_SOURCE_DIR}/engine/oscinda_identity.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${identity})
  file(STRINGS ${identity} line REGEX "kOscindaVendorVersion = [0-9]+")
  if(NOT line MATCHES "kOscindaVendorVersion = ([0-9]+)")
    message(FATAL_ERROR "${identity}: no kOscindaVendorVersion")
  endif()
  set(vendor_version ${CMAKE_MATCH_1})
  math(EXPR record_major "${vendor_version} / 1000")
  math(EXPR record_minor "${vendor_version} / 100 % 10")
  math(EXPR record_micro "${vendor_version} / 10 % 10")
  if(NOT "${record_major}.${record_minor}.${record_micro}" VERSION_EQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The record reports version ${record_major}.${record_minor}.${record_micro} "
                        "(vendor version ${vendor_version}), the project is ${PROJECT_VERSION}")
  endif()
  set(${major} ${record_major} PARENT_SCOPE)
  set(${minor} ${record_minor} PARENT_SCOPE)
  set(${micro} ${record_micro} PARENT_SCOPE)
endfunction()
