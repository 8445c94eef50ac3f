// The desktop HTTP client against servers of its own on 127.0.0.1: statuses, failures of the network
// and of certificates, time-outs, refused addresses and release while under way.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/services/desktop/CurlHttpClient.h"
#include "tests/services/support/LocalServers.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

// The half-second total limit is what ends requests to a silent server, well within the five
// seconds Await allows by default.
HttpSettings Quick(std::string certificateFile = {}) {
    HttpSettings s;
    s.connectTimeout = 2.0f;
    s.totalTimeout = 0.5f;
    s.certificateFile = std::move(certificateFile);
    return s;
}

// Polls as the frame loop does until the request ends; false if it outlives the wait.
bool Await(CurlHttpClient& client, const HttpRequest& request, std::chrono::milliseconds limit = 5000ms) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!request.isDone() && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    // Asks the request again instead of the clock, so one that ends in the very last poll still
    // counts as done.
    return request.isDone();
}

struct StatusCase {
    int status;
    bool httpError;
    const char* error;
};

TEST(HttpClientTest, StatusesOfALocalServer) {
    for (const StatusCase c :
         {StatusCase{200, false, ""}, StatusCase{404, true, "HTTP 404"}, StatusCase{500, true, "HTTP 500"}}) {
        SCOPED_TRACE(c.status);
        // Each row gets its own server, which answers with that row's status.
        test_servers::HttpServer server(c.status);
        ASSERT_TRUE(server.ok());
        CurlHttpClient client(Quick());
        const auto request = client.Get(server.url());
        EXPECT_FALSE(request->isDone()) << "nothing happens outside the frame loop's poll";
        ASSERT_TRUE(Await(client, *request));
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->httpError(), c.httpError);
        EXPECT_FALSE(request->networkError());
        EXPECT_EQ(request->error(), c.error);
        // With no network error in any row, an HTTP error is the only way left for a request to
        // fail, so 200 must give false and 404 and 500 true.
        EXPECT_EQ(request->failed(), c.httpError);
        EXPECT_EQ(client.activeCount(), 0) << "a finished request is released by the client";
    }
}

TEST(HttpClientTest, AClosedPortAndASilentServerAreNetworkErrors) {
    CurlHttpClient client(Quick());
    const auto closed = client.Get("http://127.0.0.1:" + std::to_string(test_servers::ClosedPort()) + "/");
    ASSERT_TRUE(Await(client, *closed));
    EXPECT_TRUE(closed->networkError());
    EXPECT_FALSE(closed->error().empty());

    test_servers::HttpServer silent(200, test_servers::HttpServer::Mode::Silent);
    ASSERT_TRUE(silent.ok());
    const auto start = std::chrono::steady_clock::now();
    const auto hung = client.Get(silent.url());
    ASSERT_TRUE(Await(client, *hung)) << "the total time-out ends a request that is never answered";
    // The limit is 500 ms; the lower bound of 400 ms leaves room for timer rounding and still
    // shows that the request waited instead of failing at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms);
    EXPECT_TRUE(hung->networkError());
    // Leaving out the first letter matches both "Timed out" and "timed out".
    EXPECT_NE(hung->error().find("imed out"), std::string::npos) << hung->error();
}

TEST(HttpClientTest, CertificatesAreVerified) {
    test_servers::Certificate certificate;
    ASSERT_TRUE(certificate.ok()) << "openssl could not make a certificate";
    test_servers::HttpsServer server(certificate);
    ASSERT_TRUE(server.ok()) << "openssl s_server did not start";

    // Both clients ask the same server and differ only in the certificate file, so the different
    // outcomes come from verification alone.
    CurlHttpClient trusting(Quick(certificate.certificate().string()));
    const auto good = trusting.Get(server.url());
    ASSERT_TRUE(Await(trusting, *good));
    EXPECT_FALSE(good->failed()) << good->error();
    EXPECT_EQ(good->responseCode(), 200);

    CurlHttpClient plain(Quick());
    const auto untrusted = plain.Get(server.url());
    ASSERT_TRUE(Await(plain, *untrusted));
    EXPECT_TRUE(untrusted->networkError()) << "a certificate no one vouches for is refused";
    // The connection is given up before any HTTP answer arrives, so there is no status to report.
    EXPECT_EQ(untrusted->responseCode(), 0);
}

TEST(HttpClientTest, OnlyAbsoluteWebAddressesAreFetched) {
    CurlHttpClient client(Quick());
    // Covers an empty address, schemes other than the web's, an address without a scheme and one
    // without a host.
    for (const char* address : {"", "file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1/", "http://", "gopher://x"}) {
        SCOPED_TRACE(address);
        const auto request = client.Get(address);
        // No Poll has run yet, so the refusal must come from Get itself.
        EXPECT_TRUE(request->isDone()) << "refused at once";
        EXPECT_TRUE(request->networkError());
        EXPECT_FALSE(request->error().empty());
    }
    EXPECT_EQ(client.activeCount(), 0);
}

TEST(HttpClientTest, ARequestReleasedWhileUnderWayLeavesTheClient) {
    test_servers::HttpServer silent(200, test_servers::HttpServer::Mode::Silent);
    auto client = std::make_unique<CurlHttpClient>(Quick());
    auto request = client->Get(silent.url());
    // One poll gets the request under way; the server never answers, so it is still active
    // afterwards.
    client->Poll();
    EXPECT_EQ(client->activeCount(), 1);
    request.reset();
    // The count falls without another poll, so letting go of the request is itself what takes it
    // out of the client.
    EXPECT_EQ(client->activeCount(), 0);
    // A further poll must cope with the request being gone and not reach for it.
    client->Poll();

    // And the other way round: a request that outlives its client is still released whole.
    auto orphan = client->Get(silent.url());
    client->Poll();
    client.reset();
    // Destroying the client does not mark the request as done, and its state can still be read.
    EXPECT_FALSE(orphan->isDone());
    // Runs with the client already destroyed, so the request's release must not depend on it.
    orphan.reset();
}

}  // namespace
