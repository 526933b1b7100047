// Boost.Beast and Asio as pc serve and its tests use them, by short names.
#pragma once

// clang-format off
#include <utility>  // first: Boost 1.74's asio needs std::exchange
#include <boost/asio.hpp>
#include <boost/beast.hpp>
// clang-format on

namespace pc_serve {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

}  // namespace pc_serve
