# The link check on two fixture layers: the low one calls into the high one through a
# declaration of its own, so its link check must fail naming the symbol, while the high one,
# which only calls down, links.
set(build ${WORKDIR}/link-fixture)
file(REMOVE_RECURSE ${build})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${TOP}/tests/layers/linkfixture -B ${build} -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX} -DWINDSOCK_TOP=${TOP}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fixture did not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target high_links
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(SEND_ERROR "high: refused, but it only calls the layer it builds on:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target low_links
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(FIND "${out}" "undefined reference to `fixtureHigh()'" at)
if(status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "low: expected the link check to fail naming fixtureHigh(), got (status ${status}):\n${out}")
endif()
