# Writes a gzipped manual page from a program's --help text:
#   cmake -DPROGRAM=path -DNAME=name -DSUMMARY=text -DVERSION=v -DOUTPUT=dir/name.1.gz -P man_page.cmake
# The help text is the one users see, so the page cannot fall behind it.
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
# A line starting with a dot or an apostrophe would be read as a request.
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(TOUPPER "${NAME}" title)
set(page ".TH ${title} 1 \"\" \"VokaraPro ${VERSION}\" \"User Commands\"
.SH NAME
${NAME} \\- ${SUMMARY}
.SH DESCRIPTION
.nf
${help}.fi
.SH SEE ALSO
vokarapro(1), vokarapro\\-cli(1)
")
get_filename_component(dir "${OUTPUT}" DIRECTORY)
get_filename_component(plain "${OUTPUT}" NAME_WLE)
file(WRITE "${dir}/${plain}" "${page}")
file(ARCHIVE_CREATE OUTPUT "${OUTPUT}" PATHS "${dir}/${plain}" FORMAT raw COMPRESSION GZip)
