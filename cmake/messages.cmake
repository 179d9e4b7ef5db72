# The message catalogs: each po/<language>.po compiled with msgfmt into
# locale/<language>/LC_MESSAGES/qmview.mo in the build tree. On POSIX the
# program finds them there, beside it, and they are installed under
# share/locale; the Windows build and the web page's core carry them
# inside the program (platform/embedded_catalogs.h), generated from the
# same .mo files by cmake/embed_catalogs.cmake. The Japanese manual page
# is installed with them.
find_program(QMVIEW_MSGFMT msgfmt)
if(NOT QMVIEW_MSGFMT)
  message(FATAL_ERROR "msgfmt compiles the message catalogs: apt-get install gettext")
endif()
include(GNUInstallDirs)
# The system's gettext(3) reads them where they are installed.
set(qmview_installs_catalogs FALSE)
if(NOT WIN32 AND NOT EMSCRIPTEN)
  set(qmview_installs_catalogs TRUE)
  target_compile_definitions(qmview_platform PRIVATE
    QMVIEW_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}")
endif()

file(GLOB qmview_catalogs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(qmview_compiled_catalogs)
set(qmview_catalog_list)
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
  list(APPEND qmview_catalog_list ${language}=${mo_dir}/qmview.mo)
  if(qmview_installs_catalogs)
    install(FILES ${mo_dir}/qmview.mo DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
  endif()
endforeach()
add_custom_target(qmview_catalogs ALL DEPENDS ${qmview_compiled_catalogs})
add_dependencies(qmview qmview_catalogs)

if(NOT qmview_installs_catalogs)
  set(embedded ${PROJECT_BINARY_DIR}/embedded_catalogs.cpp)
  string(REPLACE ";" "|" catalog_argument "${qmview_catalog_list}")
  add_custom_command(OUTPUT ${embedded}
    COMMAND ${CMAKE_COMMAND} "-DCATALOGS=${catalog_argument}" -DOUTPUT=${embedded}
      -P ${CMAKE_CURRENT_LIST_DIR}/embed_catalogs.cmake
    DEPENDS ${qmview_compiled_catalogs} ${CMAKE_CURRENT_LIST_DIR}/embed_catalogs.cmake
    COMMENT "Compiling the message catalogs into the program"
    VERBATIM)
  target_sources(qmview_platform PRIVATE ${embedded})
  # The Japanese manual page is for man(1), which neither has.
  return()
endif()

# The Japanese manual page, man -L ja qmview, made as the English one is.
add_custom_command(OUTPUT ${doc_dir}/ja/qmview.1.gz
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/doc/qmview.ja.1
    -DOUTPUT=${doc_dir}/ja/qmview.1.gz -DVERSION=${PROJECT_VERSION} -DGZIP=${QMVIEW_GZIP}
    -P ${doc_script}
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/qmview.ja.1 ${doc_script} ${gzip_script}
  COMMENT "Compressing the Japanese manual page"
  VERBATIM)
add_custom_target(qmview_japanese_manual ALL DEPENDS ${doc_dir}/ja/qmview.1.gz)
install(FILES ${doc_dir}/ja/qmview.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
