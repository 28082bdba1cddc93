# Builds one MSI with wixl so that two builds of the same files give the same
# bytes. Left to itself, wixl draws the product code and the package code at
# random and stamps the package with the time it ran; instead:
# - both codes are name-based UUIDs of a hash of everything that goes into the
#   package (its source, version and files), so a package that differs in
#   anything is another product, as a random code made it, and the same files
#   give the same codes;
# - wixl runs with the clock at SOURCE_DATE_EPOCH (under faketime), and the
#   files go in with that time;
# - the package code, which wixl cannot be given, is set afterwards (msibuild).
# Included by the build's make-msi.cmake, which sets TEMPLATE, STAGE (a folder
# holding FILES), VERSION, PLATFORM (x64|x86), EPOCH, UPGRADE_CODE, OUTPUT and
# the tools WIXL, MSIBUILD, MSIINFO and FAKETIME.
cmake_minimum_required(VERSION 3.25)

file(READ ${TEMPLATE} template)
set(contents "${template}\nversion ${VERSION}\nplatform ${PLATFORM}\n")
foreach(name IN LISTS FILES)
  file(SHA256 ${STAGE}/${name} file_hash)
  string(APPEND contents "${name} ${file_hash}\n")
endforeach()
string(SHA256 contents_hash "${contents}")
string(UUID MSI_PRODUCT_CODE NAMESPACE ${UPGRADE_CODE} NAME "product ${contents_hash}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME "package ${contents_hash}" TYPE SHA1 UPPER)
set(MSI_VERSION ${VERSION})
string(CONFIGURE "${template}" wxs)
file(WRITE ${STAGE}/Tajnovec.wxs "${wxs}")

foreach(name IN LISTS FILES)
  execute_process(COMMAND touch -d @${EPOCH} ${STAGE}/${name} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# Frozen at that second (-f; without it the clock runs on from there), so a
# build that takes more than a second stamps no other.
execute_process(COMMAND date -u -d @${EPOCH} "+%Y-%m-%d %H:%M:%S" OUTPUT_VARIABLE clock
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "${clock}" ${WIXL} -a ${PLATFORM} -o ${OUTPUT}
                        Tajnovec.wxs
                WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)

# msibuild sets the subject, author, template and package code together: the
# first three are given back as wixl wrote them.
execute_process(COMMAND ${MSIINFO} suminfo ${OUTPUT} OUTPUT_VARIABLE summary COMMAND_ERROR_IS_FATAL ANY)
foreach(field Subject Author Template)
  string(REGEX MATCH "\n?${field}: ([^\n]*)" found "${summary}")
  if(NOT found)
    message(FATAL_ERROR "wixl wrote no ${field} into ${OUTPUT}")
  endif()
  set(summary_${field} "${CMAKE_MATCH_1}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "${clock}" ${MSIBUILD} ${OUTPUT} -s
                        "${summary_Subject}" "${summary_Author}" "${summary_Template}" "{${package_code}}"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MSIINFO} suminfo ${OUTPUT} OUTPUT_VARIABLE summary COMMAND_ERROR_IS_FATAL ANY)
if(NOT summary MATCHES "Revision number \\(UUID\\): {${package_code}}")
  message(FATAL_ERROR "the package code of ${OUTPUT} was not set: ${summary}")
endif()
