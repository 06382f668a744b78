"""Reads a stored message with Python's email package and prints what the tests check, as JSON."""
import email
import email.policy
import hashlib
import json
import sys

with open(sys.argv[1], "rb") as f:
    msg = email.message_from_bytes(f.read(), policy=email.policy.default)

defects = [str(d) for d in msg.defects]
parts = []
for part in msg.walk():
    defects += [str(d) for d in part.defects]
body = msg.get_body(preferencelist=("plain",))
attachments = []
for part in msg.iter_attachments() if msg.is_multipart() else []:
    data = part.get_payload(decode=True)
    attachments.append({"filename": part.get_filename(), "type": part.get_content_type(),
                        "sha256": hashlib.sha256(data).hexdigest(), "size": len(data)})
print(json.dumps({
    "from": str(msg["From"]), "to": str(msg["To"]), "subject": str(msg["Subject"]),
    "date": str(msg["Date"]), "content_type": msg.get_content_type(),
    # Line ends as on the wire (CRLF) become "\n", as any mail reader shows them.
    "text": body.get_content().replace("\r\n", "\n") if body is not None else None,
    "attachments": attachments, "defects": defects,
}))
