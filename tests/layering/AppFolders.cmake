# Reads every source of the app's folders under ROOT and fails, naming each offending include, when a
# folder includes an app/ file that is not its own folder's or a lower one's. The order, top first:
# the browser's front end starts the program; the top of app/ (TOP: the files directly in it) is the
# program, its command line and the session that line asks for; the window is the desktop's front end;
# the icon painter draws from the content; the session loop runs the bot or a recording's replay; the
# scene authors everything, the screens are built onto it, the runtime components are what both add to
# objects, and the content readers need nothing else of the app.
#   cmake -DROOT=<source tree> -P AppFolders.cmake
cmake_minimum_required(VERSION 3.25)
set(TOP "(top)")
set(ORDER web ${TOP} window icon session autoplay scene screens components content)

if(NOT ROOT)
  message(FATAL_ERROR "AppFolders.cmake: pass -DROOT=<source tree>")
endif()
set(offences "")
list(LENGTH ORDER count)
math(EXPR last "${count} - 1")
foreach(rank RANGE ${last})
  list(GET ORDER ${rank} folder)
  list(SUBLIST ORDER ${rank} -1 allowed)
  list(JOIN allowed ", " allowedText)
  if(folder STREQUAL TOP)
    set(place "the top of app/")
    file(GLOB sources "${ROOT}/app/*.h" "${ROOT}/app/*.cpp")
  else()
    set(place "app/${folder}/")
    file(GLOB_RECURSE sources "${ROOT}/app/${folder}/*.h" "${ROOT}/app/${folder}/*.cpp")
  endif()
  if(NOT sources)
    list(APPEND offences "${place} holds no sources: the order names a folder that is gone")
  endif()
  foreach(source ${sources})
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]app/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" header "${line}")
      set(target "${TOP}")
      if(header MATCHES "^app/([^/]+)/")
        set(target "${CMAKE_MATCH_1}")
      endif()
      if(NOT target IN_LIST allowed)
        list(APPEND offences "${name} includes ${header}: ${place} may include only app/{${allowedText}}/")
      endif()
    endforeach()
  endforeach()
endforeach()

list(JOIN ORDER " > " orderText)
if(offences)
  # One unwrapped line per include, so each can be found and read whole.
  foreach(offence ${offences})
    message(NOTICE "${offence}")
  endforeach()
  list(LENGTH offences found)
  message(FATAL_ERROR "The app's folders must depend one way (${orderText}): ${found} includes go against it.")
endif()
message(STATUS "The app's folders depend one way: ${orderText}")
