# The message catalogs: each po/<language>.po compiled with msgfmt into
# locale/<language>/LC_MESSAGES/qmview.mo beside the program in the build
# tree, where it finds them, and installed under share/locale. Windows
# and the web page have no catalogs yet and speak English.
if(WIN32 OR EMSCRIPTEN)
  return()
endif()
find_program(QMVIEW_MSGFMT msgfmt)
if(NOT QMVIEW_MSGFMT)
  message(FATAL_ERROR "msgfmt compiles the message catalogs: apt-get install gettext")
endif()
include(GNUInstallDirs)
target_compile_definitions(qmview_platform PRIVATE
  QMVIEW_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}")

file(GLOB qmview_catalogs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(qmview_compiled_catalogs)
foreach(po ${qmview_catalogs})
  get_filename_component(language ${po} NAME_WE)
  set(mo_dir ${PROJECT_BINARY_DIR}/locale/${language}/LC_MESSAGES)
  add_custom_command(OUTPUT ${mo_dir}/qmview.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${mo_dir}
    COMMAND ${QMVIEW_MSGFMT} --check -o ${mo_dir}/qmview.mo ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${language} message catalog"
    VERBATIM)
  list(APPEND qmview_compiled_catalogs ${mo_dir}/qmview.mo)
  install(FILES ${mo_dir}/qmview.mo DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
add_custom_target(qmview_catalogs ALL DEPENDS ${qmview_compiled_catalogs})
add_dependencies(qmview qmview_catalogs)
