# Builds that give the same bytes for the same sources, wherever they are built and whenever:
# no build folder or source folder in the objects (__FILE__ in asserts, debug paths), no link
# time in the PE headers, and one time for every stamp the packaging leaves (help files, the
# installer's and the zip's file times).
#
# ZAN_SOURCE_DATE_EPOCH: the time of those stamps, in seconds since 1970: SOURCE_DATE_EPOCH from
# the environment when set, else the time of the source tree's last commit, else 0.
get_filename_component(zan_source_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

foreach(zan_lang C CXX)
  set(CMAKE_${zan_lang}_FLAGS_INIT
      "-ffile-prefix-map=${zan_source_root}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
endforeach()
foreach(zan_kind EXE SHARED MODULE)
  set(CMAKE_${zan_kind}_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
endforeach()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ZAN_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${zan_source_root} log -1 --format=%ct
                  OUTPUT_VARIABLE ZAN_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE zan_git_result ERROR_QUIET)
  if(NOT zan_git_result EQUAL 0)
    set(ZAN_SOURCE_DATE_EPOCH 0)
  endif()
endif()
if(NOT ZAN_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not \"${ZAN_SOURCE_DATE_EPOCH}\"")
endif()
# The time as a file, for the rules that stamp it to depend on: a new time makes them run again.
set(ZAN_SOURCE_DATE_EPOCH_FILE ${CMAKE_BINARY_DIR}/source-date-epoch)
file(CONFIGURE OUTPUT ${ZAN_SOURCE_DATE_EPOCH_FILE} CONTENT "${ZAN_SOURCE_DATE_EPOCH}\n")
